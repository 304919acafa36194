#pragma once

// Wrapping a picture around a solid. The results keep the depth; the functions throw Failure.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

/// The whole picture on a disc, in a black square as large as its shorter side.
Bitmap Sphere(const Bitmap& bitmap, const Progress& progress = {});

/// How the cylinder lies: a vertical one bends the picture from left to right.
enum class CylinderMode { Horizontal = 1, Vertical = 2, Both = 3 };

Bitmap Cylinder(const Bitmap& bitmap, CylinderMode mode, const Progress& progress = {});

} // namespace tessaly::imaging
