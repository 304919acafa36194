#pragma once

// How an effect that is written for one kind of pixel comes to work on every depth, and to keep it.

#include "platform/imaging/depth.h"
#include "platform/imaging/pixels/beneath_alpha.h"

namespace tessaly::imaging {

/// `effect` takes and gives 24 bits.
template <typename Effect>
Bitmap Through24Bits(const Bitmap& bitmap, const Effect& effect)
{
    return ConvertDepth(effect(ConvertDepth(bitmap, 24)), bitmap.BitsPerPixel(), {.dither = true});
}

/// The same for an effect that leaves each pixel in its place, so that what was see-through can stay so.
template <typename Effect>
Bitmap Recolor(const Bitmap& bitmap, const Effect& effect)
{
    return bitmap.BitsPerPixel() == 32 ? BeneathAlpha(bitmap, effect) : Through24Bits(bitmap, effect);
}

/// For effects that move pixels without looking at them: `effect(source, Pixel{})` is told their type.
template <typename Effect>
Bitmap Rearrange(const Bitmap& bitmap, const Effect& effect)
{
    switch (bitmap.BitsPerPixel()) {
    case 1:
        return PackBits(effect(UnpackBits(bitmap), std::uint8_t{}));
    case 16:
        return effect(bitmap, std::uint16_t{});
    case 24:
        return effect(bitmap, Rgb{});
    case 32:
        return effect(bitmap, QRgb{});
    default:
        return effect(bitmap, std::uint8_t{});
    }
}

} // namespace tessaly::imaging
