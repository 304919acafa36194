#include "shared/dialogs/picture/factor_controls.h"

#include "platform/imaging/codec.h"
#include "resources/strings/picture_dialogs.h"
#include "shared/support/messages.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace tessaly {
namespace {

constexpr int kPageStep = 15;

void TakeTypedFactor(QLineEdit& box, QSlider& slider)
{
    const int typed = box.text().toInt();
    const QSignalBlocker blocker(slider);
    slider.setValue(typed);
    // A lone 1 may be the start of a valid number.
    if (typed != 1 && typed != slider.value())
        box.setText(QString::number(slider.value()));
    if (typed == 0) {
        box.selectAll();
        ReportMessage(ids::FactorOutOfRange);
    }
}

} // namespace

void LinkFactorControls(QLineEdit& box, QSlider& slider, int factor)
{
    slider.setRange(imaging::kBestFactor, imaging::kSmallestFactor);
    slider.setPageStep(kPageStep);
    slider.setTickInterval(kPageStep);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setValue(factor);
    box.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), &box));

    const auto showFactor = [&box, &slider] { box.setText(QString::number(slider.value())); };
    showFactor();
    QObject::connect(&slider, &QSlider::valueChanged, &box, showFactor);
    QObject::connect(&box, &QLineEdit::editingFinished, &slider, [&box, showFactor] {
        if (!box.hasFocus())
            showFactor();
    });
    QObject::connect(&box, &QLineEdit::textEdited, &slider,
                     [&box, &slider] { TakeTypedFactor(box, slider); });
}

} // namespace tessaly
