#pragma once

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

/// The values are stored in the settings.
enum class VignetteStyle : int { Elliptical = 0, Rectangular = 1 };

struct VignetteOptions {
    VignetteStyle style = VignetteStyle::Elliptical;
    int fade = 35; ///< 0 to 100: the percentage of the way from the edge to the middle that is faded
    QRgb fill = qRgb(0, 0, 0);
};

/// Fades the picture into the fill colour towards its edges, keeping its depth. Throws Failure.
Bitmap Vignette(const Bitmap& bitmap, const VignetteOptions& options, const Progress& progress = {});

} // namespace tessaly::imaging
