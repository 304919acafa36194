#include "printing/output/preview_sheets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tessaly {
namespace {

constexpr int kBorder = 16;
constexpr QPoint kShadowOffset{3, 3};
constexpr QColor kShadow{0, 0, 0, 70};
constexpr int kScrollStep = 40;
/// The closest view shows the paper at this multiple of its true size.
constexpr double kCloseUp = 1.5;
constexpr double kSmallestScale = 0.01;
constexpr std::chrono::milliseconds kGatherInterval{10};

} // namespace

PreviewSheets::PreviewSheets(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setCursor(Qt::PointingHandCursor);
    m_gatherTimer.setInterval(kGatherInterval);
    m_gatherTimer.callOnTimeout(this, &PreviewSheets::GatherImages);
}

void PreviewSheets::SetUp(const PrintSource& source, const PageMetrics& metrics)
{
    m_source = &source;
    m_metrics = metrics;
}

void PreviewSheets::Show(std::vector<Page> pages, int places)
{
    m_pages = std::move(pages);
    m_places = places;
    m_images.clear();
    m_loadedScale = 0;
    Arrange();
    verticalScrollBar()->setValue(0);
}

void PreviewSheets::SetZoom(PreviewZoom zoom, std::optional<QPoint> anchor)
{
    const QPoint fixed = anchor.value_or(viewport()->rect().center());
    const QPointF dot = QPointF(fixed - SheetsRect().topLeft()) / m_scale;
    m_zoom = zoom;
    Arrange();
    const QPoint scroll = (dot * m_scale).toPoint() + QPoint(kBorder, kBorder) - fixed;
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
    emit ZoomChanged();
}

bool PreviewSheets::IsComplete() const
{
    return m_loader &&
           std::ranges::all_of(m_pages, [this](const Page& page) { return m_loader->HasAllOf(page); });
}

QSize PreviewSheets::SheetSize() const
{
    return m_metrics.paper.size() * m_scale;
}

QRect PreviewSheets::SheetsRect() const
{
    const QSize size(m_places * (SheetSize().width() + kBorder) - kBorder, SheetSize().height());
    const QSize spare = ((viewport()->size() - size) / 2).expandedTo({kBorder, kBorder});
    return {
        QPoint(spare.width() - horizontalScrollBar()->value(), spare.height() - verticalScrollBar()->value()),
        size};
}

void PreviewSheets::Arrange()
{
    if (m_pages.empty() || !isVisible())
        return;
    const QSizeF room = maximumViewportSize() - QSize((m_places + 1) * kBorder + m_places, 2 * kBorder + 1);
    const double whole = std::max(kSmallestScale, std::min(room.width() / m_places / m_metrics.paper.width(),
                                                           room.height() / m_metrics.paper.height()));
    const double close = kCloseUp * std::max(whole, double(logicalDpiX()) / kDotsPerInch);
    m_scale = m_zoom == PreviewZoom::WholePage ? whole
              : m_zoom == PreviewZoom::Close   ? close
                                               : (whole + close) / 2;

    const QSize hidden = SheetsRect().size() + QSize(2 * kBorder, 2 * kBorder) - viewport()->size();
    const auto setUp = [](QScrollBar* bar, int range, int page) {
        bar->setRange(0, std::max(0, range));
        bar->setPageStep(page);
        bar->setSingleStep(kScrollStep);
    };
    setUp(horizontalScrollBar(), hidden.width(), viewport()->width());
    setUp(verticalScrollBar(), hidden.height(), viewport()->height());

    if (m_scale > m_loadedScale)
        LoadImages();
    viewport()->update();
}

void PreviewSheets::LoadImages()
{
    m_loadedScale = m_scale;
    m_loader = std::make_shared<ImageLoader>(*m_source, m_scale * devicePixelRatioF());
    for (const Page& page : m_pages)
        m_loader->Add(page);
    m_gatherTimer.start();
}

void PreviewSheets::GatherImages()
{
    // Events go on while the loader asks for a disk, and a change of size replaces it.
    if (m_gathering)
        return;
    const QScopedValueRollback oneAtATime(m_gathering, true);
    if (const auto loader = m_loader; loader->Advance({})) {
        m_images.insert(loader->Images());
        viewport()->update();
    }
    if (IsComplete())
        m_gatherTimer.stop();
}

void PreviewSheets::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    QRect sheet(SheetsRect().topLeft(), SheetSize());
    for (const Page& page : m_pages) {
        painter.fillRect(sheet.translated(kShadowOffset), kShadow);
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(sheet.topLeft());
        painter.scale(m_scale, m_scale);
        painter.setClipRect(m_metrics.printable);
        page.Draw(painter, m_images);
        painter.restore();
        sheet.translate(sheet.width() + kBorder, 0);
    }
}

void PreviewSheets::resizeEvent(QResizeEvent*)
{
    QMetaObject::invokeMethod(this, &PreviewSheets::Arrange, Qt::QueuedConnection);
}

void PreviewSheets::mousePressEvent(QMouseEvent* event)
{
    using enum PreviewZoom;
    if (event->button() == Qt::LeftButton && SheetsRect().contains(event->pos()))
        SetZoom(m_zoom == WholePage ? Halfway : m_zoom == Halfway ? Close : WholePage, event->pos());
}

void PreviewSheets::wheelEvent(QWheelEvent* event)
{
    if (m_zoom != PreviewZoom::WholePage)
        return QAbstractScrollArea::wheelEvent(event);
    m_wheelAngle += event->angleDelta().y();
    if (std::abs(m_wheelAngle) >= QWheelEvent::DefaultDeltasPerStep)
        emit TurnRequested(std::exchange(m_wheelAngle, 0) < 0 ? 1 : -1);
}

} // namespace tessaly
