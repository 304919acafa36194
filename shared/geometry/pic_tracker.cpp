#include "shared/geometry/pic_tracker.h"

namespace tessaly {

void CPicTracker::SetBounds(const QRect& visibleArea, const QRect& pictureArea)
{
    m_visibleArea = visibleArea;
    m_pictureArea = pictureArea;
}

void CPicTracker::SetConstraints(int gridStep, QPoint origin)
{
    m_gridStep = std::max(gridStep, 1);
    m_gridOrigin = origin;
}

Edges CPicTracker::AdjustRect(TrackerHandle handle, Edges edges) const
{
    edges = RectTracker::AdjustRect(handle, edges);
    if (m_visibleArea.isEmpty())
        return OnGrid(edges);
    const Edges picture = Edges::Of(m_pictureArea);
    if (handle == TrackerHandle::Middle)
        return OnGrid(edges.ShiftedInto(picture));
    return OnGrid(HeldInView(EdgesMovedBy(handle), edges.ClampedTo(picture)));
}

Edges CPicTracker::OnGrid(const Edges& edges) const
{
    const auto cut = [this](int value, int origin) {
        return (value + origin) / m_gridStep * m_gridStep - origin;
    };
    return {cut(edges.left, m_gridOrigin.x()), cut(edges.top, m_gridOrigin.y()),
            cut(edges.right, m_gridOrigin.x()), cut(edges.bottom, m_gridOrigin.y())};
}

Edges CPicTracker::WorkingLimit() const
{
    const Edges visible = Edges::Of(m_visibleArea);
    Edges limit = OnGrid(visible);
    if (limit.left < visible.left)
        limit.left += m_gridStep;
    if (limit.top < visible.top)
        limit.top += m_gridStep;
    return limit;
}

Edges CPicTracker::HeldInView(Qt::Edges moved, const Edges& edges) const
{
    const Edges held = edges.ClampedTo(WorkingLimit());
    return {moved & Qt::LeftEdge ? held.left : edges.left, moved & Qt::TopEdge ? held.top : edges.top,
            moved & Qt::RightEdge ? held.right : edges.right,
            moved & Qt::BottomEdge ? held.bottom : edges.bottom};
}

} // namespace tessaly
