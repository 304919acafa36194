#pragma once

#include "platform/imaging/depth.h"

namespace tessaly::imaging {

/// A 24-bit bitmap at 2 to 8 bits.
Bitmap Quantize(const Bitmap& bitmap, int bitsPerPixel, const DepthOptions& options);

/// A 24-bit bitmap in black and white. It stays transparent only where that hides nothing that was visible.
Bitmap ToBlackAndWhite(const Bitmap& bitmap, bool dither);

} // namespace tessaly::imaging
