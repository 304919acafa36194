#pragma once

#include "platform/imaging/bitmap.h"

namespace tessaly {

/// Whether any pixel's alpha is below opaque.
bool UsesAlpha(const imaging::Bitmap& bitmap);

/// Whether it has a transparent colour or uses its alpha.
bool IsSeeThrough(const imaging::Bitmap& bitmap);

/// A part of the bitmap in a format that QPainter draws quickly, clear where it has its transparent colour.
QImage PaintableImage(const imaging::Bitmap& bitmap, const QRect& part);

} // namespace tessaly
