#include "printing/layout/editor/layout_tracker.h"

#include "shared/support/geometry.h"

namespace tessaly {
namespace {

/// One direction of a rectangle being sized. It is anchored at the edge that stays, or in the middle.
struct Axis {
    int start;
    int end;
    bool startMoves;
    bool endMoves;

    int Middle() const { return (start + end) / 2; }
    int WantedLength() const { return startMoves || endMoves ? end - start : 1; }

    int Room(int low, int high) const
    {
        if (startMoves)
            return end - low;
        return endMoves ? high - start : 2 * std::min(Middle() - low, high - Middle());
    }

    int StartFor(int length) const
    {
        if (startMoves)
            return end - length;
        return endMoves ? start : Middle() - length / 2;
    }
};

} // namespace

Edges CLayoutTracker::AdjustRect(TrackerHandle handle, Edges edges) const
{
    if (handle == TrackerHandle::Middle)
        return edges.ShiftedInto(m_bounds);
    edges = RectTracker::AdjustRect(handle, edges).ClampedTo(m_bounds);
    return m_ratio.isEmpty() ? edges : WithAspect(EdgesMovedBy(handle), edges);
}

Edges CLayoutTracker::WithAspect(Qt::Edges moved, const Edges& edges) const
{
    const Axis x{edges.left, edges.right, moved.testFlag(Qt::LeftEdge), moved.testFlag(Qt::RightEdge)};
    const Axis y{edges.top, edges.bottom, moved.testFlag(Qt::TopEdge), moved.testFlag(Qt::BottomEdge)};
    const QSize room(x.Room(m_bounds.left, m_bounds.right), y.Room(m_bounds.top, m_bounds.bottom));
    QSize size = FitSizeAround({x.WantedLength(), y.WantedLength()}, m_ratio);
    if (size.boundedTo(room) != size)
        size = FitSizeInside(room, m_ratio);
    return Edges::Of({QPoint(x.StartFor(size.width()), y.StartFor(size.height())), size});
}

} // namespace tessaly
