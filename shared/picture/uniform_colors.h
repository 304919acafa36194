#pragma once

#include "platform/imaging/bitmap.h"

namespace tessaly {

/// Evenly spread colours for 2 to 8 bits, red changing slowest; empty for other depths.
imaging::Palette GetUniformColorTable(int bitsPerPixel);

} // namespace tessaly
