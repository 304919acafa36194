#pragma once

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

/// The same evenly spread colours for every picture, for 2 to 8 bits; at 8 bits the 216 that are safe on the
/// web. Red runs slowest, blue fastest. Empty for another depth.
Palette GetUniformColorTable(int bitsPerPixel);

} // namespace tessaly::imaging
