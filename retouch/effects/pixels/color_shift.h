#pragma once

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

enum class Channel { Red, Green, Blue };

/// Raises one channel by -100 to 100 percent, and lowers the other two by half as much. A palette picture is
/// shifted through its palette; any other becomes 24-bit. Throws Failure.
Bitmap ShiftColor(const Bitmap& bitmap, Channel channel, int percent, const Progress& progress = {});

} // namespace tessaly::imaging
