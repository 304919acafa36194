#include "platform/imaging/depth.h"

#include "platform/imaging/pixels/quantize.h"
#include "platform/imaging/pixels/rows.h"

namespace tessaly::imaging {
namespace {

using Rgb555 = std::uint16_t;

Rgb FromRgb555(Rgb555 word)
{
    const auto widen = [](int level) { return static_cast<std::uint8_t>(level << 3 | level >> 2); };
    return {widen(word >> 10 & 31), widen(word >> 5 & 31), widen(word & 31)};
}

Rgb555 ToRgb555(Rgb color)
{
    const auto narrow = [](int level) { return (level * 31 + 127) / 255; };
    return static_cast<Rgb555>(narrow(color.red) << 10 | narrow(color.green) << 5 | narrow(color.blue));
}

Rgb OverWhite(QRgb color)
{
    const auto blend = [alpha = qAlpha(color)](int level) {
        return static_cast<std::uint8_t>(255 - ((255 - level) * alpha + 127) / 255);
    };
    return {blend(qRed(color)), blend(qGreen(color)), blend(qBlue(color))};
}

Bitmap ExpandPalette(const Bitmap& bitmap)
{
    const Palette palette = bitmap.GetPalette();
    std::array<Rgb, 256> colors{};
    std::ranges::transform(palette, colors.begin(), ToRgb);
    if (const auto index = TransparentIndex(bitmap); index && bitmap.transparentColor->index) {
        const Rgb key = colors[*index];
        std::ranges::replace(colors, key, Nudged(key));
        colors[*index] = key;
    }
    return MapPixels<std::uint8_t, Rgb>(bitmap.BitsPerPixel() == 1 ? UnpackBits(bitmap) : bitmap, 24, {},
                                        [&colors](std::uint8_t index) { return colors[index]; });
}

Bitmap FlattenAlpha(const Bitmap& bitmap)
{
    const std::optional<QRgb> transparent = bitmap.TransparentRgb();
    if (!transparent)
        return MapPixels<QRgb, Rgb>(bitmap, 24, {}, [](QRgb color) { return OverWhite(color); });
    return MapPixels<QRgb, Rgb>(bitmap, 24, {}, [key = ToRgb(*transparent)](QRgb color) {
        if (ToRgb(color) == key)
            return key;
        const Rgb flat = OverWhite(color);
        return flat == key ? Nudged(key) : flat;
    });
}

Bitmap To24Bits(const Bitmap& bitmap)
{
    if (bitmap.BitsPerPixel() == 24)
        return bitmap;
    Bitmap result;
    if (bitmap.HasPalette())
        result = ExpandPalette(bitmap);
    else if (bitmap.BitsPerPixel() == 32)
        result = FlattenAlpha(bitmap);
    else
        result = MapPixels<Rgb555, Rgb>(bitmap, 24, {}, [](Rgb555 word) { return FromRgb555(word); });
    if (bitmap.transparentColor && (!bitmap.HasPalette() || TransparentIndex(bitmap)))
        result.transparentColor = TransparentColor{*bitmap.TransparentRgb()};
    return result;
}

/// Maps 24-bit pixels to coarser values, of which the transparent colour gets one to itself.
template <typename To, typename Narrow>
Bitmap NarrowPixels(const Bitmap& bitmap, const Progress& progress, Narrow narrow)
{
    constexpr int kBits = 8 * sizeof(To);
    const std::optional<QRgb> transparent = bitmap.TransparentRgb();
    if (!transparent)
        return MapPixels<Rgb, To>(bitmap, kBits, progress, narrow);
    const Rgb key = ToRgb(*transparent);
    return MapPixels<Rgb, To>(bitmap, kBits, progress, [&, reserved = narrow(key)](Rgb color) {
        const To value = narrow(color);
        return static_cast<To>(value == reserved && color != key ? value ^ 1 : value);
    });
}

Bitmap To16Bits(const Bitmap& rgb)
{
    Bitmap result = NarrowPixels<Rgb555>(rgb, {}, [](Rgb color) { return ToRgb555(color); });
    if (const auto key = rgb.TransparentRgb())
        result.transparentColor = TransparentColor{ToQRgb(FromRgb555(ToRgb555(ToRgb(*key))))};
    return result;
}

Bitmap To32Bits(const Bitmap& rgb)
{
    Bitmap result = MapPixels<Rgb, QRgb>(rgb, 32, {}, [](Rgb color) { return ToQRgb(color); });
    result.transparentColor = rgb.transparentColor;
    return result;
}

Bitmap WidenIndexes(const Bitmap& bitmap, int bitsPerPixel)
{
    Bitmap result = MapPixels<std::uint8_t, std::uint8_t>(
        bitmap.BitsPerPixel() == 1 ? UnpackBits(bitmap) : bitmap, bitsPerPixel, {}, std::identity{});
    result.SetPalette(bitmap.GetPalette());
    result.transparentColor = bitmap.transparentColor;
    return result;
}

bool HasGrayRamp(const Bitmap& bitmap)
{
    const Palette palette = bitmap.GetPalette();
    for (int level = 0; level < palette.size(); ++level) {
        if (palette[level] != qRgb(level, level, level))
            return false;
    }
    return bitmap.BitsPerPixel() == 8;
}

} // namespace

Bitmap ConvertDepth(const Bitmap& bitmap, int bitsPerPixel, const DepthOptions& options)
{
    RequirePixels(bitmap);
    if (!Bitmap::IsValidDepth(bitsPerPixel))
        throw Failure(Status::UnsupportedDepth);

    const bool indexed = bitsPerPixel >= 2 && bitsPerPixel <= 8;
    if (!indexed || options.palette.isEmpty()) {
        if (bitmap.BitsPerPixel() == bitsPerPixel)
            return bitmap;
        if (indexed && bitmap.BitsPerPixel() < bitsPerPixel)
            return WidenIndexes(bitmap, bitsPerPixel);
    }

    Bitmap rgb = To24Bits(bitmap);
    switch (bitsPerPixel) {
    case 1:
        return ToBlackAndWhite(rgb, options.dither);
    case 16:
        return To16Bits(rgb);
    case 24:
        return rgb;
    case 32:
        return To32Bits(rgb);
    default:
        return Quantize(rgb, bitsPerPixel, options);
    }
}

Bitmap ToGrayscale(const Bitmap& bitmap, const Progress& progress)
{
    if (HasGrayRamp(bitmap))
        return bitmap;
    const Bitmap rgb = ConvertDepth(bitmap, 24);
    Bitmap result = NarrowPixels<std::uint8_t>(rgb, progress, [](Rgb color) { return Luma(color); });
    if (const auto key = rgb.TransparentRgb()) {
        const int level = Luma(ToRgb(*key));
        result.transparentColor = TransparentColor{qRgb(level, level, level), level};
    }
    return result;
}

bool IsGrayscale(const Bitmap& bitmap)
{
    return bitmap.HasPalette() && std::ranges::all_of(bitmap.GetPalette(), qIsGray);
}

} // namespace tessaly::imaging
