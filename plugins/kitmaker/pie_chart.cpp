#include "plugins/kitmaker/pie_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kSupersampling = 2;
constexpr double kFullPercent = 100;
constexpr double kDegreesPerPercent = 3.6;
constexpr double kTwelveOClock = 90; // Qt's angles run counter-clockwise from three o'clock
constexpr int kLinesInHint = 10;
constexpr int kLinesAtLeast = 7;

/// Each pixel is the average of a 2 x 2 block, channel by channel.
QImage HalveByAveraging(const QImage& large)
{
    QImage small(large.width() / kSupersampling, large.height() / kSupersampling, QImage::Format_RGB32);
    const auto average = [](QRgb a, QRgb b, QRgb c, QRgb d, int (*channel)(QRgb)) {
        constexpr int kRounding = 2;
        return (channel(a) + channel(b) + channel(c) + channel(d) + kRounding) / 4;
    };
    for (int y = 0; y < small.height(); ++y) {
        const auto* top = reinterpret_cast<const QRgb*>(large.constScanLine(kSupersampling * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(large.constScanLine(kSupersampling * y + 1));
        auto* out = reinterpret_cast<QRgb*>(small.scanLine(y));
        for (int x = 0; x < small.width(); ++x) {
            const QRgb a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            out[x] = qRgb(average(a, b, c, d, qRed), average(a, b, c, d, qGreen), average(a, b, c, d, qBlue));
        }
    }
    return small;
}

/// Each slice is painted from its start to the end of the last one, and the next one over it: neighbours
/// then meet without a seam of the background between their smoothed edges.
void PaintSlices(QPainter& painter, const QRectF& circle, const std::vector<PieSlice>& slices)
{
    double end = 0;
    for (const PieSlice& slice : slices)
        end += std::max(slice.percent, 0.0);
    end = std::min(end, kFullPercent);

    double start = 0;
    for (const PieSlice& slice : slices) {
        if (slice.percent > 0 && start < end) {
            QPainterPath path(circle.center());
            path.arcTo(circle, kTwelveOClock - start * kDegreesPerPercent,
                       -(end - start) * kDegreesPerPercent);
            path.closeSubpath();
            painter.fillPath(path, slice.color);
        }
        start += std::max(slice.percent, 0.0);
    }
}

} // namespace

QImage RenderPie(const std::vector<PieSlice>& slices, int side, const QColor& background,
                 qreal devicePixelRatio)
{
    const int pixels = qRound(side * devicePixelRatio);
    QImage large(kSupersampling * pixels, kSupersampling * pixels, QImage::Format_RGB32);
    large.fill(background);
    if (pixels > 0) {
        QPainter painter(&large);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal outlineWidth = kSupersampling * devicePixelRatio;
        const QRectF circle =
            QRectF(large.rect())
                .adjusted(outlineWidth / 2, outlineWidth / 2, -outlineWidth / 2, -outlineWidth / 2);
        PaintSlices(painter, circle, slices);
        painter.setPen(QPen(Qt::black, outlineWidth));
        painter.drawEllipse(circle);
    }
    QImage pie = HalveByAveraging(large);
    pie.setDevicePixelRatio(devicePixelRatio);
    return pie;
}

CPieChart::CPieChart(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CPieChart::SetSlices(std::vector<PieSlice> slices)
{
    m_slices = std::move(slices);
    m_image = {};
    update();
}

QSize CPieChart::sizeHint() const
{
    const int side = kLinesInHint * fontMetrics().height();
    return {side, side};
}

QSize CPieChart::minimumSizeHint() const
{
    const int side = kLinesAtLeast * fontMetrics().height();
    return {side, side};
}

void CPieChart::paintEvent(QPaintEvent*)
{
    const int side = Side();
    if (m_image.isNull() || m_image.devicePixelRatio() != devicePixelRatioF())
        m_image = RenderPie(m_slices, side, palette().color(QPalette::Window), devicePixelRatioF());
    QPainter(this).drawImage(QPoint((width() - side) / 2, (height() - side) / 2), m_image);
}

void CPieChart::resizeEvent(QResizeEvent*)
{
    m_image = {};
}

void CPieChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        m_image = {};
    QWidget::changeEvent(event);
}

int CPieChart::Side() const
{
    const int side = std::min(width(), height());
    return side - side % 2;
}

} // namespace tessaly
