#include "platform/imaging/pixels/rows.h"

namespace tessaly::imaging {
namespace {

void CopyPaletteAndTransparency(const Bitmap& source, Bitmap& result)
{
    if (result.HasPalette())
        result.SetPalette(source.GetPalette());
    result.transparentColor = source.transparentColor;
}

} // namespace

void RequirePixels(const Bitmap& bitmap)
{
    if (bitmap.IsNull())
        throw Failure(Status::NoBitmap);
}

Bitmap BlankLike(const Bitmap& model, QSize size)
{
    Bitmap result = BlankLike(model, size, model.BitsPerPixel());
    CopyPaletteAndTransparency(model, result);
    return result;
}

Bitmap BlankLike(const Bitmap& model, QSize size, int bitsPerPixel)
{
    RequirePixels(model);
    Bitmap result(size, bitsPerPixel);
    result.progressive = model.progressive;
    result.interlaced = model.interlaced;
    return result;
}

Bitmap UnpackBits(const Bitmap& bitmap)
{
    Bitmap result = BlankLike(bitmap, bitmap.Size(), 8);
    CopyPaletteAndTransparency(bitmap, result);
    FillRows<std::uint8_t>(result, {}, [&](int y, std::uint8_t* indexes) {
        const std::uint8_t* bits = bitmap.Row(y);
        for (int x = 0, width = bitmap.Width(); x < width; ++x)
            indexes[x] = (bits[x >> 3] >> (7 - (x & 7))) & 1;
    });
    return result;
}

Bitmap PackBits(const Bitmap& indexes)
{
    Bitmap result = BlankLike(indexes, indexes.Size(), 1);
    CopyPaletteAndTransparency(indexes, result);
    FillRows<std::uint8_t>(result, {}, [&, stride = result.BytesPerLine()](int y, std::uint8_t* bits) {
        const std::uint8_t* row = indexes.Row(y);
        std::fill_n(bits, stride, 0);
        for (int x = 0, width = indexes.Width(); x < width; ++x)
            bits[x >> 3] |= (row[x] & 1) << (7 - (x & 7));
    });
    return result;
}

std::optional<int> TransparentIndex(const Bitmap& bitmap)
{
    if (!bitmap.transparentColor)
        return std::nullopt;
    const Palette palette = bitmap.GetPalette();
    const int index =
        bitmap.transparentColor->index.value_or(static_cast<int>(palette.indexOf(*bitmap.TransparentRgb())));
    return index >= 0 && index < palette.size() ? std::optional(index) : std::nullopt;
}

void CopyTransparency(const Bitmap& source, Bitmap& result, Rgb key)
{
    const Rgb sourceKey = ToRgb(*source.TransparentRgb());
    FillRows<Rgb>(result, {}, [&](int y, Rgb* row) {
        const Rgb* from = RowOf<Rgb>(source, y);
        for (int x = 0, width = source.Width(); x < width; ++x) {
            if (from[x] == sourceKey)
                row[x] = key;
            else if (row[x] == key)
                row[x] = Nudged(key);
        }
    });
    result.transparentColor = TransparentColor{ToQRgb(key)};
}

} // namespace tessaly::imaging
