#pragma once

// Darkening and tinting an eye. It is small, so the bitmap is changed in place. The functions throw Failure.

#include "platform/imaging/bitmap.h"

#include <QRect>

namespace tessaly::imaging {

struct Eye {
    QPoint center;
    int diameter = 1;
    QRgb color = qRgb(0, 0, 0);

    /// Covers every pixel that painting may change; it may reach beyond the picture.
    QRect Square() const
    {
        return {center - QPoint(diameter / 2, diameter / 2), QSize(diameter + 1, diameter + 1)};
    }
};

/// The tint for a place on the colour scale, 0 to 100.
QRgb EyeColor(int value);

/// A palette picture gets the nearest of its colours.
void PaintEye(Bitmap& bitmap, const Eye& eye);

/// Takes a painted eye back, with the pixels of the bitmap from before.
void RestoreEye(Bitmap& bitmap, const Eye& eye, const Bitmap& square);

/// What RestoreEye needs.
Bitmap SaveEyeSquare(const Bitmap& bitmap, const Eye& eye);

} // namespace tessaly::imaging
