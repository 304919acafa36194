#include "shared/picture/transparency.h"

#include <algorithm>
#include <span>

namespace tessaly {
namespace {

constexpr QRgb kClear = 0;
constexpr int kOpaqueAlpha = 255;

/// Borrows the pixels where it can, so the result must not outlive `image`.
QImage PartOf(const QImage& image, const QRect& part)
{
    if (image.depth() <= 8)
        return image.copy(part);
    const uchar* corner = image.constScanLine(part.y()) + qsizetype{part.x()} * (image.depth() / 8);
    return {corner, part.width(), part.height(), image.bytesPerLine(), image.format()};
}

void ClearPaletteEntries(QImage& image, const imaging::Bitmap& bitmap)
{
    imaging::Palette palette = image.colorTable();
    const std::optional<int> index = bitmap.transparentColor->index;
    if (!index)
        std::ranges::replace(palette, *bitmap.TransparentRgb(), kClear);
    else if (*index >= 0 && *index < palette.size())
        palette[*index] = kClear;
    image.setColorTable(palette);
}

void ClearPixels(QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        std::ranges::replace(std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width()), color,
                             kClear);
}

} // namespace

bool UsesAlpha(const imaging::Bitmap& bitmap)
{
    if (bitmap.BitsPerPixel() != 32)
        return false;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::span row(reinterpret_cast<const QRgb*>(bitmap.Row(y)), bitmap.Width());
        if (std::ranges::any_of(row, [](QRgb pixel) { return qAlpha(pixel) != kOpaqueAlpha; }))
            return true;
    }
    return false;
}

bool IsSeeThrough(const imaging::Bitmap& bitmap)
{
    return bitmap.transparentColor || UsesAlpha(bitmap);
}

QImage PaintableImage(const imaging::Bitmap& bitmap, const QRect& part)
{
    QImage stored = PartOf(bitmap.Image(), part);
    if (bitmap.transparentColor && bitmap.HasPalette())
        ClearPaletteEntries(stored, bitmap);

    // No bitmap is held in either format, so the conversion always makes pixels of its own.
    const bool opaque = !bitmap.transparentColor && bitmap.BitsPerPixel() != 32;
    QImage image =
        stored.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (bitmap.transparentColor && !bitmap.HasPalette())
        ClearPixels(image, *bitmap.TransparentRgb());
    return image;
}

} // namespace tessaly
