#include "retouch/effects/pixels/color_shift.h"

#include "platform/imaging/depth.h"
#include "platform/imaging/pixels/rows.h"

#include <array>

namespace tessaly::imaging {
namespace {

/// The other channels give way by half of what the shifted one gains.
Bitmap ShiftPalette(const Bitmap& bitmap, int shifted, int percent)
{
    return MapColors(bitmap, {}, [=](Rgb color) {
        std::array levels{color.red, color.green, color.blue};
        const int gain = levels[shifted] * percent / 100;
        for (int channel = 0; channel < std::ssize(levels); ++channel)
            levels[channel] = ClampToByte(levels[channel] + (channel == shifted ? gain : -gain / 2));
        return Rgb{levels[0], levels[1], levels[2]};
    });
}

/// Here each gives way by half of what it would have gained itself.
Bitmap ShiftPixels(const Bitmap& bitmap, int shifted, int percent, const Progress& progress)
{
    std::array<std::array<std::uint8_t, 256>, 3> tables{};
    for (int channel = 0; channel < std::ssize(tables); ++channel) {
        for (int level = 0; level < 256; ++level) {
            const int gain = level * percent / 100;
            tables[channel][level] = ClampToByte(level + (channel == shifted ? gain : -gain / 2));
        }
    }
    return MapColors(ConvertDepth(bitmap, 24), progress, [&tables](Rgb color) {
        return Rgb{tables[0][color.red], tables[1][color.green], tables[2][color.blue]};
    });
}

} // namespace

Bitmap ShiftColor(const Bitmap& bitmap, Channel channel, int percent, const Progress& progress)
{
    if (bitmap.BitsPerPixel() == 1)
        throw Failure(Status::UnsupportedDepth);
    return bitmap.HasPalette() ? ShiftPalette(bitmap, qToUnderlying(channel), percent)
                               : ShiftPixels(bitmap, qToUnderlying(channel), percent, progress);
}

} // namespace tessaly::imaging
