#include "plugins/kitmaker/legend_swatch.h"

#include <QPainter>
#include <QtMath>

namespace tessaly {
namespace {

constexpr int kMarginToLine = 4;
constexpr double kSidesToLabel = 1.5;

} // namespace

CLegendSwatch::CLegendSwatch(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void CLegendSwatch::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize CLegendSwatch::sizeHint() const
{
    return {qCeil(kSidesToLabel * Side()), fontMetrics().height()};
}

void CLegendSwatch::paintEvent(QPaintEvent*)
{
    const int side = Side();
    const QRect square(0, (height() - side) / 2, side, side);
    QPainter painter(this);
    painter.fillRect(square, m_color);
    // A sunken edge: shadow above and to the left, light below and to the right.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(square.topLeft(), square.topRight());
    painter.drawLine(square.topLeft(), square.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(square.bottomLeft(), square.bottomRight());
    painter.drawLine(square.topRight(), square.bottomRight());
}

int CLegendSwatch::Side() const
{
    return fontMetrics().height() - kMarginToLine;
}

} // namespace tessaly
