#pragma once

#include "platform/imaging/bitmap.h"

class QPainter;

namespace tessaly {

/// Draws the bitmap's rectangle `source` into `destination`. On a screen the work is in
/// proportion to what is exposed, and what has been reduced once is remembered.
void PaintBitmap(QPainter& painter, const imaging::Bitmap& bitmap, const QRect& source,
                 const QRectF& destination);

} // namespace tessaly
