#pragma once

#include "platform/imaging/pixels/rows.h"

namespace tessaly::imaging {

/// Runs an effect for 24-bit bitmaps on the colours of a 32-bit one.
template <typename Effect>
Bitmap BeneathAlpha(const Bitmap& bitmap, const Effect& effect)
{
    Bitmap colors = MapPixels<QRgb, Rgb>(bitmap, 24, {}, [](QRgb color) { return ToRgb(color); });
    colors.transparentColor = bitmap.transparentColor;
    colors = effect(colors);

    Bitmap result = BlankLike(bitmap, bitmap.Size());
    result.transparentColor = colors.transparentColor;
    FillRows<QRgb>(result, {}, [&](int y, QRgb* row) {
        const QRgb* from = RowOf<QRgb>(bitmap, y);
        std::transform(from, from + bitmap.Width(), RowOf<Rgb>(colors, y), row, [](QRgb old, Rgb color) {
            return qRgba(color.red, color.green, color.blue, qAlpha(old));
        });
    });
    return result;
}

} // namespace tessaly::imaging
