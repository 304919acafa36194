#include "shared/geometry/zoom.h"

#include <cmath>

namespace tessaly {

QSize Zoom::Apply(QSize size) const
{
    return {Apply(size.width()), Apply(size.height())};
}

QRect Zoom::Apply(const QRect& rect) const
{
    const Edges edges = Edges::Of(rect);
    return Edges{Apply(edges.left), Apply(edges.top), Apply(edges.right), Apply(edges.bottom)}.ToRect();
}

int Zoom::Revert(int coordinate) const
{
    return static_cast<int>(std::floor(static_cast<double>(coordinate) * Reduction() / Magnification()));
}

QPoint Zoom::Revert(QPoint point) const
{
    return {Revert(point.x()), Revert(point.y())};
}

QRect Zoom::Revert(const QRect& rect, QSize pictureSize) const
{
    const auto edge = [this](int coordinate, int extent) {
        const int value = std::max(Revert(coordinate), 0);
        return extent - value < Reduction() ? extent : value;
    };
    const Edges edges = Edges::Of(rect);
    return Edges{edge(edges.left, pictureSize.width()), edge(edges.top, pictureSize.height()),
                 edge(edges.right, pictureSize.width()), edge(edges.bottom, pictureSize.height())}
        .ToRect();
}

} // namespace tessaly
