#pragma once

#include "shared/geometry/rect_tracker.h"

namespace tessaly {

/// The crop rectangle: it stays on the picture, and on whole pixels of a magnified one.
class CPicTracker : public RectTracker {
public:
    /// The whole picture and the part of it that shows, both in the widget's coordinates.
    void SetBounds(const QRect& visibleArea, const QRect& pictureArea);
    /// Edges land where the coordinate plus the origin is a multiple of the step.
    void SetConstraints(int gridStep, QPoint origin);

protected:
    Edges AdjustRect(TrackerHandle handle, Edges edges) const override;

private:
    Edges OnGrid(const Edges& edges) const;
    Edges WorkingLimit() const;
    Edges HeldInView(Qt::Edges moved, const Edges& edges) const;

    QRect m_visibleArea;
    QRect m_pictureArea;
    int m_gridStep = 1;
    QPoint m_gridOrigin;
};

} // namespace tessaly
