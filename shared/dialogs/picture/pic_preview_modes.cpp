// What the mouse does in the preview control.

#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/dialogs/picture/pic_preview_ctrl.h"
#include "shared/support/art.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace tessaly {
namespace {

QCursor DropperCursor()
{
    constexpr QPoint kTip(1, 22);
    return QCursor(ArtPixmap("cursors/pick_color", {24, 24}, qGuiApp->devicePixelRatio()), kTip.x(),
                   kTip.y());
}

} // namespace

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

} // namespace tessaly
