#pragma once

// Effects on a whole picture. Results keep the depth, the alpha and which pixels are transparent. The
// functions are re-entrant and throw Failure: Status::InvalidParameter for an argument outside its range.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

inline constexpr int kMaxEffectAmount = 1000;

/// From -1000, which gives black, to 1000, which gives white.
Bitmap ChangeBrightness(const Bitmap& bitmap, int amount, const Progress& progress = {});

/// From -1000 to 1000; a negative amount blurs.
Bitmap Sharpen(const Bitmap& bitmap, int amount, const Progress& progress = {});

/// Square tiles, counted from the top left corner, each in the mean of its colours.
Bitmap Mosaic(const Bitmap& bitmap, int tileSize, const Progress& progress = {});

/// Where the light comes from.
enum class EmbossDirection : int { North = 0, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };

/// A grey relief in which the bright parts stand out, by a depth of 0 to 1000.
Bitmap Emboss(const Bitmap& bitmap, EmbossDirection direction, int depth, const Progress& progress = {});

/// Leaves 2 to 64 evenly spaced levels in each channel.
Bitmap Posterize(const Bitmap& bitmap, int levels, const Progress& progress = {});

Bitmap Invert(const Bitmap& bitmap, const Progress& progress = {});

} // namespace tessaly::imaging
