#include "shared/dialogs/picture/factor_box.h"

#include "platform/imaging/codec.h"

#include <QLineEdit>

namespace tessaly {

using imaging::kBestFactor;
using imaging::kSmallestFactor;

FactorBox::FactorBox(QWidget* parent) : QAbstractSpinBox(parent)
{
    connect(lineEdit(), &QLineEdit::textEdited, this, &FactorBox::Typed);
}

std::optional<int> FactorBox::Factor() const
{
    const int factor = text().toInt();
    return factor >= kBestFactor && factor <= kSmallestFactor ? std::optional(factor) : std::nullopt;
}

void FactorBox::SetFactor(int factor)
{
    if (text() != QString::number(factor))
        lineEdit()->setText(QString::number(factor));
}

void FactorBox::stepBy(int steps)
{
    SetFactor(
        static_cast<int>(std::clamp<qint64>(qint64{text().toInt()} + steps, kBestFactor, kSmallestFactor)));
    emit Stepped();
}

QSize FactorBox::sizeHint() const
{
    return QAbstractSpinBox::sizeHint() + QSize(fontMetrics().horizontalAdvance("00000"), 0);
}

} // namespace tessaly
