#pragma once

#include "shared/geometry/rect_tracker.h"

namespace tessaly {

/// The tracker of the layout editor, whose rectangle cannot be dragged off the page.
class CLayoutTracker : public RectTracker {
public:
    CLayoutTracker() : RectTracker({.handleSize = 8, .minimumSize = QSize(16, 16)}) {}

    void SetBounds(const QRect& bounds) { m_bounds = Edges::Of(bounds); }
    /// Sizing keeps these proportions; an empty size frees it again.
    void KeepAspect(QSize ratio) { m_ratio = ratio; }

protected:
    Edges AdjustRect(TrackerHandle handle, Edges edges) const override;

private:
    Edges WithAspect(Qt::Edges moved, const Edges& edges) const;

    Edges m_bounds;
    QSize m_ratio;
};

} // namespace tessaly
