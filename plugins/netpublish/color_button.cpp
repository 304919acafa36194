#include "plugins/netpublish/color_button.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tessaly {
namespace {

constexpr QSize kSwatch{40, 16};
constexpr int kInset = 6;

} // namespace

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CColorButton::PickColor);
}

void CColorButton::SetColor(QRgb color)
{
    m_color = color;
    update();
}

QSize CColorButton::sizeHint() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, kSwatch, this);
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    QRect swatch = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    swatch = swatch.marginsRemoved({kInset, kInset / 2, kInset, kInset / 2});
    if (isDown())
        swatch.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                         style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    painter.setPen(isEnabled() ? Qt::black : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.setBrush(isEnabled() ? QColor(m_color) : palette().color(QPalette::Disabled, QPalette::Button));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void CColorButton::PickColor()
{
    QColorDialog dialog(QColor(m_color), window());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted)
        SetColor(dialog.currentColor().rgb());
}

} // namespace tessaly
