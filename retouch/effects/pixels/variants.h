#pragma once

// The operations that are chosen by example. Each is a ladder of strengths, whose rung 0 is the picture as it
// is; the dialog shows nine neighbouring rungs.

#include "platform/imaging/bitmap.h"

namespace tessaly::imaging {

enum class VariantKind {
    Brightness,
    Contrast,
    Focus,
    Exposure,
    RedShift,
    GreenShift,
    BlueShift,
    Mosaic,
    Impressionist,
    Watercolor,
    Emboss,
    Posterize,
};

bool WorksOnBlackAndWhite(VariantKind kind);

/// A null bitmap for a rung beyond the ends of the ladder. Throws Failure.
Bitmap MakeVariant(const Bitmap& bitmap, VariantKind kind, int rung, const Progress& progress = {});

} // namespace tessaly::imaging
