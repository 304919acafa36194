#pragma once

// Colour depth. The functions are re-entrant and throw Failure.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

struct DepthOptions {
    bool dither = false;
    /// For 2 to 8 bits: the colours to use. When empty, a palette is optimised for the picture, and one that
    /// has few enough colours keeps them exactly.
    Palette palette;
};

/// Alpha is laid over white when the result has none. The transparent colour keeps marking the same pixels.
Bitmap ConvertDepth(const Bitmap& bitmap, int bitsPerPixel, const DepthOptions& options = {});

/// 8 bits whose indexes are the grey levels.
Bitmap ToGrayscale(const Bitmap& bitmap, const Progress& progress = {});

/// A bitmap whose palette holds only greys.
bool IsGrayscale(const Bitmap& bitmap);

} // namespace tessaly::imaging
