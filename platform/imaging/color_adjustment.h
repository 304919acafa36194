#pragma once

#include "platform/imaging/bitmap.h"

#include <array>

namespace tessaly::imaging {

/// Applied in the order of its members. A default-constructed one changes nothing.
struct ColorAdjustment {
    int brightness = 0; ///< -100 to 100
    int contrast = 0;   ///< -100 to 100
    std::array<float, 3> gamma{1, 1, 1};
    /// Each row gives one new channel from the old red, green and blue.
    std::array<std::array<float, 3>, 3> matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

    bool operator==(const ColorAdjustment&) const = default;
};

inline bool IsNeutralAdjustment(const ColorAdjustment& adjustment)
{
    return adjustment == ColorAdjustment{};
}

/// A palette picture is adjusted through its palette; any other becomes 24-bit. Throws Failure.
Bitmap AdjustColors(const Bitmap& bitmap, const ColorAdjustment& adjustment, const Progress& progress = {});

} // namespace tessaly::imaging
