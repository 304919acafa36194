#pragma once

#include "shared/geometry/edges.h"

namespace tessaly {

/// A whole-number scale: the value n stands for n:1, and -n for 1:n. 0 and -1 do not occur.
class Zoom {
public:
    static constexpr int kLimit = 16;

    Zoom() = default;
    /// 0 and -1 give 1:1; values beyond the limits give the limit.
    explicit Zoom(int value) : m_value(IsValid(value) ? std::clamp(value, -kLimit, kLimit) : 1) {}

    static bool IsValid(int value) { return value != 0 && value != -1; }

    int Value() const { return m_value; }
    int Magnification() const { return std::max(m_value, 1); }
    int Reduction() const { return std::max(-m_value, 1); }

    Zoom In() const { return Zoom(m_value + 1); }
    Zoom Out() const { return Zoom(m_value == 1 ? -2 : m_value - 1); }

    /// From picture pixels to screen pixels.
    QSize Apply(QSize size) const;
    QRect Apply(const QRect& rect) const;

    /// The picture pixel under a point of the zoomed picture; outside it for a point outside.
    QPoint Revert(QPoint point) const;
    /// When reducing, an edge less than one screen pixel from the picture's border goes onto the border.
    QRect Revert(const QRect& rect, QSize pictureSize) const;

    bool operator==(const Zoom&) const = default;

private:
    int Apply(int length) const { return length * Magnification() / Reduction(); }
    int Revert(int coordinate) const;

    int m_value = 1;
};

} // namespace tessaly
