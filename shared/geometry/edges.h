#pragma once

#include <QRect>

#include <algorithm>

namespace tessaly {

/// A rectangle as the four lines between pixels that bound it, so that right - left is its width. While it is
/// being dragged its edges may cross.
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Edges Of(const QRect& rect)
    {
        return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    }

    /// Normalised.
    QRect ToRect() const
    {
        return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
    }

    /// Each edge by itself is held within `bounds`.
    Edges ClampedTo(const Edges& bounds) const
    {
        const auto x = [&](int value) { return std::max(bounds.left, std::min(value, bounds.right)); };
        const auto y = [&](int value) { return std::max(bounds.top, std::min(value, bounds.bottom)); };
        return {x(left), y(top), x(right), y(bottom)};
    }

    /// The same size, moved into `bounds`. Where it cannot fit, the left and top edges win.
    Edges ShiftedInto(const Edges& bounds) const
    {
        const int dx = std::max(bounds.left - left, std::min(0, bounds.right - right));
        const int dy = std::max(bounds.top - top, std::min(0, bounds.bottom - bottom));
        return {left + dx, top + dy, right + dx, bottom + dy};
    }

    bool operator==(const Edges&) const = default;
};

} // namespace tessaly
