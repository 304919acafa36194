#include "shared/dialogs/picture/pic_preview_ctrl.h"

#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/support/art.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace tessaly {
namespace {

constexpr int kMarkerPenWidth = 2;

QCursor DropperCursor()
{
    constexpr QPoint kTip(1, 22);
    return QCursor(ArtPixmap("cursors/pick_color", {24, 24}, qGuiApp->devicePixelRatio()), kTip.x(),
                   kTip.y());
}

void LayOutBar(QScrollBar& bar, int overhang, int client, double relativePosition)
{
    bar.setRange(0, std::max(overhang, 0));
    bar.setSingleStep(client / 10);
    bar.setPageStep(9 * client / 10);
    bar.setValue(qRound(bar.maximum() * relativePosition));
}

double RelativePosition(const QScrollBar& bar)
{
    return bar.maximum() > 0 ? static_cast<double>(bar.value()) / bar.maximum() : 0.5;
}

} // namespace

CPicPreviewCtrl::CPicPreviewCtrl(QWidget* parent) : CPicButton(parent)
{
    viewport()->setMouseTracking(true);
    m_tracker.SetChangeCallback([this](const QRect& rect) {
        viewport()->update();
        emit SelectionChanged(ToPicture(rect));
    });
}

void CPicPreviewCtrl::Redraw()
{
    LayOut();
}

// The view

void CPicPreviewCtrl::SetScrolling(bool on, QSize contentSize)
{
    if (!contentSize.isEmpty())
        m_contentSize = contentSize;
    m_scrolling = on;
    m_centered = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    LayOut();
}

bool CPicPreviewCtrl::CanScroll(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar())->maximum() > 0;
}

QPoint CPicPreviewCtrl::ScrollPosition() const
{
    if (!m_centered)
        return {};
    const QSize overhang = m_zoom.Apply(m_contentSize) - m_clientSize;
    return {CanScroll(Qt::Horizontal) ? horizontalScrollBar()->value() : overhang.width() / 2,
            CanScroll(Qt::Vertical) ? verticalScrollBar()->value() : overhang.height() / 2};
}

void CPicPreviewCtrl::SetScrollPosition(QPoint position)
{
    const QScopedValueRollback moving(m_movingBars, true);
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
    RememberRelativePosition();
}

void CPicPreviewCtrl::CenterContent()
{
    m_centered = true;
    m_relativePosition = {0.5, 0.5};
    LayOut();
}

void CPicPreviewCtrl::SetZoom(Zoom zoom)
{
    m_zoom = zoom;
    LayOut();
}

void CPicPreviewCtrl::LayOut()
{
    if (!Picture().IsEmpty())
        m_contentSize = Picture().GetDimensions();
    const QSize extent = m_scrolling ? m_zoom.Apply(m_contentSize) : QSize(0, 0);

    // Qt shows the bars later; their room is reckoned now. The room that one takes can call for the other.
    const QSize whole = maximumViewportSize();
    m_clientSize = whole;
    for (int pass = 0; pass < 2; ++pass) {
        if (extent.width() > m_clientSize.width())
            m_clientSize.setHeight(whole.height() - horizontalScrollBar()->sizeHint().height());
        if (extent.height() > m_clientSize.height())
            m_clientSize.setWidth(whole.width() - verticalScrollBar()->sizeHint().width());
    }

    const QScopedValueRollback moving(m_movingBars, true);
    const QSize overhang = extent - m_clientSize;
    if (m_scrolling && overhang.width() <= 0)
        m_relativePosition.setX(0.5);
    if (m_scrolling && overhang.height() <= 0)
        m_relativePosition.setY(0.5);
    LayOutBar(*horizontalScrollBar(), overhang.width(), m_clientSize.width(), m_relativePosition.x());
    LayOutBar(*verticalScrollBar(), overhang.height(), m_clientSize.height(), m_relativePosition.y());
    SyncTracker();
    UpdateCursor();
    viewport()->update();
}

void CPicPreviewCtrl::RememberRelativePosition()
{
    m_relativePosition = {RelativePosition(*horizontalScrollBar()), RelativePosition(*verticalScrollBar())};
}

void CPicPreviewCtrl::resizeEvent(QResizeEvent*)
{
    LayOut();
}

void CPicPreviewCtrl::scrollContentsBy(int, int)
{
    SyncTracker();
    viewport()->update();
    if (m_movingBars)
        return;
    RememberRelativePosition();
    emit Scrolled(ScrollPosition());
}

QRect CPicPreviewCtrl::PictureArea() const
{
    return ToClient({QPoint(), m_contentSize});
}

QRect CPicPreviewCtrl::ToClient(const QRect& rect) const
{
    return m_zoom.Apply(rect).translated(-ScrollPosition());
}

QRect CPicPreviewCtrl::ToPicture(const QRect& rect) const
{
    return m_zoom.Revert(rect.translated(ScrollPosition()), m_contentSize);
}

QPoint CPicPreviewCtrl::ToPicture(QPoint point) const
{
    return m_zoom.Revert(point + ScrollPosition());
}

// Modes

void CPicPreviewCtrl::EnablePanning(bool on)
{
    m_panning = on;
    UpdateCursor();
}

void CPicPreviewCtrl::EnablePicking(bool on, PickCursor cursor)
{
    m_pickCursor.reset();
    if (on)
        m_pickCursor = cursor == PickCursor::Dropper ? DropperCursor() : QCursor(Qt::CrossCursor);
    UpdateCursor();
}

void CPicPreviewCtrl::EnableTracing(bool on)
{
    m_tracing = on;
    UpdateCursor();
}

void CPicPreviewCtrl::EnableSelection(bool on)
{
    if (on && !m_selectionOn && !m_selection.isEmpty())
        m_marker.reset();
    m_selectionOn = on;
    viewport()->update();
}

void CPicPreviewCtrl::SetSelection(const QRect& rect)
{
    m_selection = rect;
    SyncTracker();
    viewport()->update();
}

void CPicPreviewCtrl::SetMarker(const QRect& rect)
{
    ShowMarker({rect});
}

void CPicPreviewCtrl::SetRoundMarker(const QRect& rect)
{
    ShowMarker({.rect = rect, .round = true});
}

void CPicPreviewCtrl::ShowMarker(const Marker& marker)
{
    m_marker = marker;
    m_selectionOn = false;
    SetSelection({});
}

void CPicPreviewCtrl::ClearMarker()
{
    m_marker.reset();
    if (m_drag == Drag::Marker)
        m_drag = Drag::None;
    viewport()->update();
}

bool CPicPreviewCtrl::CanPan() const
{
    return m_panning && (CanScroll(Qt::Horizontal) || CanScroll(Qt::Vertical));
}

/// A drag in progress is given up: its coordinates no longer mean the same.
void CPicPreviewCtrl::SyncTracker()
{
    m_tracker.Cancel();
    m_tracker.SetRect(ToClient(m_selection));
    m_tracker.SetBounds(PictureArea() & QRect(QPoint(), m_clientSize), PictureArea());
    m_tracker.SetConstraints(m_zoom.Magnification(), ScrollPosition());
}

// The mouse

void CPicPreviewCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = m_lastPoint = event->position().toPoint();
    if (HasMovableMarker()) {
        PressMarker(point);
    } else if (m_selectionOn) {
        PressSelection(point);
    } else if (m_panning) {
        m_drag = CanPan() ? Drag::Pan : Drag::None;
    } else if (m_pickCursor) {
        emit PointPicked(ToPicture(point));
    } else if (m_tracing) {
        m_drag = Drag::Trace;
        emit PointTraced(ToPicture(point));
    } else if (Dialog()) {
        Dialog()->OnPictureClicked(*this, point);
    }
    UpdateCursor();
}

void CPicPreviewCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QPoint movement = point - std::exchange(m_lastPoint, point);
    switch (m_drag) {
    case Drag::Marker:
        PlaceMarker(GetMarker().translated(movement));
        break;
    case Drag::Selection:
        m_tracker.DragTo(point);
        break;
    case Drag::Pan:
        SetScrollPosition(ScrollPosition() - movement);
        emit Scrolled(ScrollPosition());
        break;
    case Drag::Trace:
        emit PointTraced(ToPicture(point));
        break;
    case Drag::None:
        UpdateCursor();
        break;
    }
}

void CPicPreviewCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Drag drag = std::exchange(m_drag, Drag::None);
    if (drag == Drag::Marker && Dialog())
        Dialog()->OnPointPicked(*this, GetMarker().topLeft() +
                                           QPoint(GetMarker().width() / 2, GetMarker().height() / 2));
    else if (drag == Drag::Selection)
        FinishSelection();
    UpdateCursor();
}

void CPicPreviewCtrl::PressMarker(QPoint point)
{
    const QRect marker = GetMarker();
    if (marker.contains(point)) {
        m_drag = Drag::Marker;
        return;
    }
    PlaceMarker({point - QPoint(marker.width() / 2, marker.height() / 2), marker.size()});
    if (Dialog())
        Dialog()->OnPointPicked(*this, point);
}

void CPicPreviewCtrl::PlaceMarker(const QRect& rect)
{
    const Edges client = Edges::Of(viewport()->rect());
    m_marker->rect = Edges::Of(rect).ShiftedInto(client).ClampedTo(client).ToRect();
    viewport()->update();
}

void CPicPreviewCtrl::PressSelection(QPoint point)
{
    if (!m_tracker.BeginTrack(point))
        m_tracker.BeginRubberBand(point);
    m_drag = Drag::Selection;
}

void CPicPreviewCtrl::FinishSelection()
{
    const bool changed = m_tracker.Finish();
    const QRect dragged = ToPicture(m_tracker.Rect());
    SetSelection(changed && !dragged.isEmpty() ? dragged : m_selection);
    emit SelectionChanged(m_selection);
}

void CPicPreviewCtrl::UpdateCursor()
{
    viewport()->setCursor(CursorAt(m_lastPoint));
}

QCursor CPicPreviewCtrl::CursorAt(QPoint point) const
{
    if (HasMovableMarker())
        return GetMarker().contains(point) ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (m_selectionOn)
        return m_tracker.CursorAt(point).value_or(Qt::CrossCursor);
    if (CanPan())
        return m_drag == Drag::Pan ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
    if (m_panning)
        return Qt::ArrowCursor;
    return m_pickCursor.value_or(m_tracing ? Qt::CrossCursor : Qt::ArrowCursor);
}

// Painting

void CPicPreviewCtrl::paintEvent(QPaintEvent* event)
{
    if (!Picture().IsEmpty() && Picture().GetDimensions() != m_contentSize)
        LayOut();

    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    // Magnified pixels stay sharp squares, for the user to judge and pick.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_zoom.Reduction() > 1);
    if (!Picture().IsEmpty())
        PaintPicture(painter, PictureArea());
    if (m_marker)
        PaintMarker(painter);
    else if (m_selectionOn)
        PaintSelection(painter);
}

void CPicPreviewCtrl::PaintMarker(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::blue, kMarkerPenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The ring goes round its place and the rectangle stays within its own.
    const QMarginsF halfPen = QMarginsF() + kMarkerPenWidth / 2.0;
    if (m_marker->round)
        painter.drawEllipse(QRectF(ToClient(m_marker->rect)) + halfPen);
    else
        painter.drawRect(QRectF(m_marker->rect) - halfPen);
}

void CPicPreviewCtrl::PaintSelection(QPainter& painter) const
{
    if (m_tracker.Rect().isEmpty())
        return;
    const QColor shade(0, 0, 0, 96);
    for (const QRect& outside : QRegion(PictureArea() & viewport()->rect()) - m_tracker.Rect())
        painter.fillRect(outside, shade);
    m_tracker.Draw(painter);
}

} // namespace tessaly
