#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// Where and how the user wants a picture saved.
struct PictureSaveChoice {
    QString path;
    SaveOptions options;
    bool dither = true;
    bool optimalPalette = true; ///< else the palette of web browsers

    /// For CPicture::SetColorDepth, which the picture goes through before it is saved.
    DepthConversion Conversion() const { return {.dither = dither, .uniformPalette = !optimalPalette}; }
};

} // namespace tessaly
