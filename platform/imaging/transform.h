#pragma once

// Geometry. Results keep the depth, palette and transparent colour unless said otherwise. The functions are
// re-entrant and throw Failure.

#include "platform/imaging/bitmap.h"

#include <QRect>

namespace tessaly::imaging {

/// Picks the nearest pixels.
Bitmap ResizeFast(const Bitmap& bitmap, QSize size, const Progress& progress = {});

/// Filters. 24-bit, 32-bit and 8-bit grey bitmaps keep their depth; the others become 24-bit.
Bitmap Resample(const Bitmap& bitmap, QSize size, const Progress& progress = {});

/// Clockwise by a multiple of 90 degrees, which may be negative.
Bitmap Rotate(const Bitmap& bitmap, int degrees, const Progress& progress = {});

enum class FlipDirection { TopBottom = 0, LeftRight = 1 };
Bitmap Flip(const Bitmap& bitmap, FlipDirection direction, const Progress& progress = {});

/// The part of `rect` that lies in the bitmap; Status::InvalidParameter when there is none.
Bitmap CopyRect(const Bitmap& bitmap, const QRect& rect);

/// Turns pixels stored with an Exif or TIFF orientation (1 to 8) upright. Other values change nothing.
Bitmap MakeUpright(const Bitmap& bitmap, int orientation);

} // namespace tessaly::imaging
