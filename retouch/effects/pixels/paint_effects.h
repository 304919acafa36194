#pragma once

// Effects that make a photograph look painted. They keep the depth and throw Failure.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

/// Each pixel is taken at random from at most `radius` pixels away, across and down.
Bitmap Impressionist(const Bitmap& bitmap, int radius, const Progress& progress = {});

/// Each pixel becomes the commonest of 256 colours in the square around it, whose side is 1 to 15.
Bitmap Watercolor(const Bitmap& bitmap, int window, const Progress& progress = {});

} // namespace tessaly::imaging
