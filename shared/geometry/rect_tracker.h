#pragma once

#include "shared/geometry/edges.h"

#include <functional>
#include <optional>

class QPainter;

namespace tessaly {

enum class TrackerHandle { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left, Middle };

/// The edges that follow the mouse when a handle is dragged.
Qt::Edges EdgesMovedBy(TrackerHandle handle);

struct TrackerStyle {
    int handleSize = 8;
    /// Without one, an edge may be dragged across its opposite.
    std::optional<QSize> minimumSize;
};

/// A rectangle that the user moves, and sizes by eight handles just inside it. Its widget draws it and passes
/// the mouse on: a Begin function at the press, DragTo for each move, Finish or Cancel at the end.
class RectTracker {
public:
    explicit RectTracker(TrackerStyle style = {}) : m_style(style) {}
    virtual ~RectTracker() = default;

    QRect Rect() const { return m_edges.ToRect(); }
    void SetRect(const QRect& rect) { m_edges = Edges::Of(rect); }

    /// Hears of every change during a drag.
    void SetChangeCallback(std::function<void(const QRect&)> callback) { m_changed = std::move(callback); }

    std::optional<TrackerHandle> HitTest(QPoint point) const;
    std::optional<Qt::CursorShape> CursorAt(QPoint point) const;
    void Draw(QPainter& painter) const;

    /// False when the point is not on the rectangle.
    bool BeginTrack(QPoint point);
    /// Starts a new rectangle at the point.
    void BeginRubberBand(QPoint point);
    bool IsTracking() const { return m_drag.has_value(); }
    void DragTo(QPoint point);
    /// Whether the rectangle has changed. An empty one is refused, and the earlier one put back.
    bool Finish();
    void Cancel();

protected:
    /// Where the rectangle goes when the mouse asks for `edges`. The base keeps the minimum size.
    virtual Edges AdjustRect(TrackerHandle handle, Edges edges) const;

private:
    struct Drag {
        TrackerHandle handle;
        QPoint origin;
        Edges start;
        Edges before; ///< differs from `start` for a rubber band
    };

    QRect HandleRect(TrackerHandle handle) const;

    TrackerStyle m_style;
    Edges m_edges;
    std::optional<Drag> m_drag;
    std::function<void(const QRect&)> m_changed;
};

} // namespace tessaly
