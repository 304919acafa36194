#pragma once

// What the pixel operations share: typed rows, and the bookkeeping of the transparent colour.

#include "platform/imaging/bitmap.h"
#include "platform/imaging/row_bands.h"

#include <algorithm>

namespace tessaly::imaging {

/// A pixel of a 24-bit row.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Rgb&) const = default;
};

inline Rgb ToRgb(QRgb color)
{
    return {std::uint8_t(qRed(color)), std::uint8_t(qGreen(color)), std::uint8_t(qBlue(color))};
}

inline QRgb ToQRgb(Rgb color)
{
    return qRgb(color.red, color.green, color.blue);
}

inline std::uint8_t ClampToByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

/// ITU-R BT.601, as in a JPEG.
inline std::uint8_t Luma(Rgb color)
{
    return static_cast<std::uint8_t>((19595 * color.red + 38470 * color.green + 7471 * color.blue + 32768) >>
                                     16);
}

/// What an opaque pixel becomes that would otherwise be taken for the transparent colour.
inline Rgb Nudged(Rgb color)
{
    color.blue ^= 1;
    return color;
}

template <typename Pixel>
const Pixel* RowOf(const Bitmap& bitmap, int y)
{
    return reinterpret_cast<const Pixel*>(bitmap.Row(y));
}

/// The rows of a bitmap, for several threads to write. The bitmap must not be copied meanwhile.
template <typename Pixel>
class WritableRows {
public:
    explicit WritableRows(Bitmap& bitmap) : m_first(bitmap.MutableRow(0)), m_stride(bitmap.BytesPerLine()) {}

    Pixel* operator[](int y) const { return reinterpret_cast<Pixel*>(m_first + y * m_stride); }

private:
    std::uint8_t* m_first;
    qsizetype m_stride;
};

/// Calls `fill(y, row)` for each row of `target`, possibly on several threads.
template <typename Pixel, typename Fill>
void FillRows(Bitmap& target, const Progress& progress, const Fill& fill)
{
    const WritableRows<Pixel> rows(target);
    ForEachRowBand(target.Size(), progress, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            fill(y, rows[y]);
    });
}

/// Throws Status::NoBitmap for a null bitmap.
void RequirePixels(const Bitmap& bitmap);

/// Unset pixels, with everything else taken from `model`.
Bitmap BlankLike(const Bitmap& model, QSize size);

/// Unset pixels of any depth, without the palette and transparent colour of `model`.
Bitmap BlankLike(const Bitmap& model, QSize size, int bitsPerPixel);

/// Each pixel of `source` passed through `map`. The result has no transparent colour yet.
template <typename From, typename To, typename Map>
Bitmap MapPixels(const Bitmap& source, int bitsPerPixel, const Progress& progress, const Map& map)
{
    Bitmap result = BlankLike(source, source.Size(), bitsPerPixel);
    FillRows<To>(result, progress, [&](int y, To* row) {
        const From* from = RowOf<From>(source, y);
        std::transform(from, from + source.Width(), row, map);
    });
    return result;
}

/// Between 1 bit and one index in a byte. Both keep the palette and the transparent colour.
Bitmap UnpackBits(const Bitmap& bitmap);
Bitmap PackBits(const Bitmap& indexes);

/// The palette entry that is transparent: the stored index, or the first entry of the stored colour.
std::optional<int> TransparentIndex(const Bitmap& bitmap);

/// Makes `key` the transparent colour of `result`, marking just the pixels that are transparent in `source`.
/// Both are 24-bit and of one size.
void CopyTransparency(const Bitmap& source, Bitmap& result, Rgb key);

/// Each colour passed through `map`: in the palette if there is one, else in a 24-bit result.
template <typename Map>
Bitmap MapColors(const Bitmap& source, const Progress& progress, const Map& map)
{
    if (source.HasPalette()) {
        Bitmap result = source;
        Palette palette = source.GetPalette();
        for (QRgb& color : palette)
            color = ToQRgb(map(ToRgb(color)));
        result.SetPalette(palette);
        const std::optional<int> index = TransparentIndex(source);
        result.transparentColor.reset();
        if (index)
            result.transparentColor = TransparentColor{palette[*index], index};
        return result;
    }
    Q_ASSERT(source.BitsPerPixel() == 24);
    Bitmap result = MapPixels<Rgb, Rgb>(source, 24, progress, map);
    if (const auto key = source.TransparentRgb())
        CopyTransparency(source, result, map(ToRgb(*key)));
    return result;
}

} // namespace tessaly::imaging
