#include "shared/geometry/rect_tracker.h"

#include <QPainter>

#include <array>

namespace tessaly {
namespace {

using enum TrackerHandle;

constexpr std::array kSizingHandles{TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left};

/// How far beside a handle a press still takes hold of it.
constexpr QMargins kGrabMargins(3, 3, 3, 3);

Qt::CursorShape CursorOf(TrackerHandle handle)
{
    switch (handle) {
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Middle:
        break;
    }
    return Qt::SizeAllCursor;
}

} // namespace

Qt::Edges EdgesMovedBy(TrackerHandle handle)
{
    switch (handle) {
    case TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case Top:
        return Qt::TopEdge;
    case Right:
        return Qt::RightEdge;
    case Bottom:
        return Qt::BottomEdge;
    case Left:
        return Qt::LeftEdge;
    case Middle:
        break;
    }
    return Qt::TopEdge | Qt::LeftEdge | Qt::BottomEdge | Qt::RightEdge;
}

QRect RectTracker::HandleRect(TrackerHandle handle) const
{
    const QRect rect = Rect();
    const int size = std::min({m_style.handleSize, rect.width() / 3, rect.height() / 3});
    const Qt::Edges moved = EdgesMovedBy(handle);
    const auto place = [&](int extent, Qt::Edge first, Qt::Edge last) {
        if (moved & first)
            return 0;
        return moved & last ? extent - size : (extent - size) / 2;
    };
    return {rect.x() + place(rect.width(), Qt::LeftEdge, Qt::RightEdge),
            rect.y() + place(rect.height(), Qt::TopEdge, Qt::BottomEdge), size, size};
}

std::optional<TrackerHandle> RectTracker::HitTest(QPoint point) const
{
    if (Rect().isEmpty())
        return std::nullopt;
    for (const TrackerHandle handle : kSizingHandles) {
        if ((HandleRect(handle) + kGrabMargins).contains(point))
            return handle;
    }
    return Rect().contains(point) ? std::optional(Middle) : std::nullopt;
}

std::optional<Qt::CursorShape> RectTracker::CursorAt(QPoint point) const
{
    const auto handle = m_drag ? m_drag->handle : HitTest(point);
    return handle ? std::optional(CursorOf(*handle)) : std::nullopt;
}

void RectTracker::Draw(QPainter& painter) const
{
    if (Rect().isEmpty())
        return;
    // Dark beside light shows on any picture.
    const QColor dark(0x20, 0x24, 0x2a);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::white);
    painter.drawRect(Rect().adjusted(1, 1, -2, -2));
    painter.setPen(dark);
    painter.drawRect(Rect().adjusted(0, 0, -1, -1));
    painter.setBrush(Qt::white);
    for (const TrackerHandle handle : kSizingHandles)
        painter.drawRect(HandleRect(handle).adjusted(0, 0, -1, -1));
    painter.restore();
}

bool RectTracker::BeginTrack(QPoint point)
{
    const auto handle = HitTest(point);
    if (handle)
        m_drag = Drag{*handle, point, m_edges, m_edges};
    return handle.has_value();
}

void RectTracker::BeginRubberBand(QPoint point)
{
    m_drag = Drag{BottomRight, point, Edges::Of({point, QSize(0, 0)}), m_edges};
}

void RectTracker::DragTo(QPoint point)
{
    if (!m_drag)
        return;
    const QPoint offset = point - m_drag->origin;
    const Qt::Edges moved = EdgesMovedBy(m_drag->handle);
    Edges edges = m_drag->start;
    edges.left += moved & Qt::LeftEdge ? offset.x() : 0;
    edges.right += moved & Qt::RightEdge ? offset.x() : 0;
    edges.top += moved & Qt::TopEdge ? offset.y() : 0;
    edges.bottom += moved & Qt::BottomEdge ? offset.y() : 0;

    edges = AdjustRect(m_drag->handle, edges);
    if (edges == m_edges)
        return;
    m_edges = edges;
    if (m_changed)
        m_changed(Rect());
}

bool RectTracker::Finish()
{
    if (!m_drag)
        return false;
    if (Rect().isEmpty() || Rect() == m_drag->before.ToRect()) {
        Cancel();
        return false;
    }
    SetRect(Rect());
    m_drag.reset();
    return true;
}

void RectTracker::Cancel()
{
    if (m_drag)
        m_edges = m_drag->before;
    m_drag.reset();
}

Edges RectTracker::AdjustRect(TrackerHandle handle, Edges edges) const
{
    if (handle == Middle || !m_style.minimumSize)
        return edges;
    const QSize minimum = *m_style.minimumSize;
    const Qt::Edges moved = EdgesMovedBy(handle);
    if (moved & Qt::LeftEdge)
        edges.left = std::min(edges.left, edges.right - minimum.width());
    if (moved & Qt::RightEdge)
        edges.right = std::max(edges.right, edges.left + minimum.width());
    if (moved & Qt::TopEdge)
        edges.top = std::min(edges.top, edges.bottom - minimum.height());
    if (moved & Qt::BottomEdge)
        edges.bottom = std::max(edges.bottom, edges.top + minimum.height());
    return edges;
}

} // namespace tessaly
