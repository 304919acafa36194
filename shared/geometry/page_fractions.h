#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

namespace tessaly {

/// A rectangle on a page of any size: each edge is a fraction of the page, measured from its left or top.
struct PageFractions {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

/// All zero for a page without extent.
PageFractions ToPageFractions(const QRect& rect, const QRect& page);
QRect ToDeviceRect(const PageFractions& fractions, const QRect& page);
bool SamePageFractions(const PageFractions& a, const PageFractions& b);

/// The stored form: the four members in their order, as little-endian doubles.
inline constexpr qsizetype kPageFractionsBytes = 32;
QByteArray PackPageFractions(const PageFractions& fractions);
/// Nothing for a block of another size, or one that holds anything but finite numbers.
std::optional<PageFractions> UnpackPageFractions(QByteArrayView block);

} // namespace tessaly
