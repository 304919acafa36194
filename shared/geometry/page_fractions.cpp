#include "shared/geometry/page_fractions.h"

#include "shared/geometry/edges.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessaly {
namespace {

using StoredFractions = std::array<double, 4>;
static_assert(sizeof(StoredFractions) == kPageFractionsBytes);

int ToDeviceEdge(double fraction, int origin, int extent)
{
    // Fractions come from files, and may lie far outside what a coordinate can hold.
    constexpr double kFarthest = 1 << 28;
    return origin + static_cast<int>(std::clamp(extent * fraction + 0.5, -kFarthest, kFarthest));
}

} // namespace

PageFractions ToPageFractions(const QRect& rect, const QRect& page)
{
    if (page.isEmpty())
        return {};
    const Edges edges = Edges::Of(rect.translated(-page.topLeft()));
    const double width = page.width();
    const double height = page.height();
    return {edges.left / width, edges.right / width, edges.top / height, edges.bottom / height};
}

QRect ToDeviceRect(const PageFractions& fractions, const QRect& page)
{
    return Edges{.left = ToDeviceEdge(fractions.left, page.left(), page.width()),
                 .top = ToDeviceEdge(fractions.top, page.top(), page.height()),
                 .right = ToDeviceEdge(fractions.right, page.left(), page.width()),
                 .bottom = ToDeviceEdge(fractions.bottom, page.top(), page.height())}
        .ToRect();
}

bool SamePageFractions(const PageFractions& a, const PageFractions& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

QByteArray PackPageFractions(const PageFractions& fractions)
{
    const StoredFractions values{fractions.left, fractions.right, fractions.top, fractions.bottom};
    QByteArray block(kPageFractionsBytes, Qt::Uninitialized);
    qToLittleEndian<double>(values.data(), std::ssize(values), block.data());
    return block;
}

std::optional<PageFractions> UnpackPageFractions(QByteArrayView block)
{
    if (block.size() != kPageFractionsBytes)
        return std::nullopt;
    StoredFractions values{};
    qFromLittleEndian<double>(block.data(), std::ssize(values), values.data());
    if (!std::ranges::all_of(values, [](double value) { return std::isfinite(value); }))
        return std::nullopt;
    return PageFractions{values[0], values[1], values[2], values[3]};
}

} // namespace tessaly
