#pragma once

// Choosing the colours for a 24-bit bitmap. Its transparent pixels have no say.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

/// Every colour in use, unless there are more than `limit`.
std::optional<Palette> ExactPalette(const Bitmap& bitmap, int limit);

/// At most `limit` colours that stand well for those in use; at least one.
Palette OptimizedPalette(const Bitmap& bitmap, int limit);

} // namespace tessaly::imaging
