#include "platform/imaging/pixels/quantize.h"

#include "platform/imaging/pixels/nearest_color.h"
#include "platform/imaging/pixels/palette_choice.h"

namespace tessaly::imaging {
namespace {

/// The transparent colour of the source, and the index that its pixels get.
struct Reserved {
    Rgb key;
    std::uint8_t index;
};

template <typename Choose>
void PickIndexes(const Bitmap& source, Bitmap& result, std::optional<Reserved> reserved, Choose choose)
{
    for (int y = 0; y < source.Height(); ++y) {
        const Rgb* row = RowOf<Rgb>(source, y);
        std::transform(row, row + source.Width(), result.MutableRow(y), [&](Rgb color) {
            return reserved && color == reserved->key ? reserved->index : choose(color);
        });
    }
}

/// Floyd-Steinberg, along rows of alternating direction. Transparent pixels neither take nor pass on error.
template <typename Choose>
void DiffuseIndexes(const Bitmap& source, Bitmap& result, std::optional<Reserved> reserved, Choose choose)
{
    using Error [[gnu::vector_size(8)]] = std::int16_t; // red, green and blue, in sixteenths
    const auto widen = [](Rgb color) { return Error{color.red, color.green, color.blue}; };

    std::vector<Error> shown;
    for (const QRgb color : result.GetPalette())
        shown.push_back(widen(ToRgb(color)));

    const int width = source.Width();
    std::vector<Error> current(width + 2);
    std::vector<Error> below(width + 2);
    for (int y = 0; y < source.Height(); ++y) {
        const Rgb* row = RowOf<Rgb>(source, y);
        std::uint8_t* indexes = result.MutableRow(y);
        const int step = y % 2 == 0 ? 1 : -1;
        Error carried{};
        for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
            if (reserved && row[x] == reserved->key) {
                indexes[x] = reserved->index;
                carried = Error{};
                continue;
            }
            Error wanted = widen(row[x]) + ((current[x + 1] + carried + 8) >> 4);
            wanted = wanted < 0 ? 0 : wanted;
            wanted = wanted > 255 ? 255 : wanted;
            const std::uint8_t index =
                choose(Rgb{std::uint8_t(wanted[0]), std::uint8_t(wanted[1]), std::uint8_t(wanted[2])});
            indexes[x] = index;

            const Error error = wanted - shown[index];
            carried = error * 7;
            below[x + 1 - step] += error * 3;
            below[x + 1] += error * 5;
            below[x + 1 + step] += error;
        }
        std::swap(current, below);
        std::ranges::fill(below, Error{});
    }
}

template <typename Choose>
void AssignIndexes(const Bitmap& source, Bitmap& result, bool dither, std::optional<Reserved> reserved,
                   Choose choose)
{
    if (dither)
        DiffuseIndexes(source, result, reserved, choose);
    else
        PickIndexes(source, result, reserved, choose);
}

/// The colours for the opaque pixels, leaving an entry free when there is a transparent colour.
Palette ChoosePalette(const Bitmap& bitmap, int entries, Palette given)
{
    const std::optional<QRgb> key = bitmap.TransparentRgb();
    const int limit = key ? entries - 1 : entries;
    if (!given.isEmpty()) {
        given.resize(std::min<qsizetype>(given.size(), entries));
        if (given.size() > limit)
            given.removeAt(NearestColor(given).IndexOf(ToRgb(*key)));
        return given;
    }
    const std::optional<Palette> exact = ExactPalette(bitmap, limit);
    return exact && !exact->isEmpty() ? *exact : OptimizedPalette(bitmap, limit);
}

bool MarksSamePixels(const Bitmap& source, const Bitmap& indexes, Reserved reserved)
{
    for (int y = 0; y < source.Height(); ++y) {
        const Rgb* row = RowOf<Rgb>(source, y);
        const auto agree = [&](Rgb color, int index) {
            return (color == reserved.key) == (index == reserved.index);
        };
        if (!std::equal(row, row + source.Width(), indexes.Row(y), agree))
            return false;
    }
    return true;
}

} // namespace

Bitmap Quantize(const Bitmap& bitmap, int bitsPerPixel, const DepthOptions& options)
{
    Bitmap result = BlankLike(bitmap, bitmap.Size(), bitsPerPixel);
    Palette palette = ChoosePalette(bitmap, 1 << bitsPerPixel, options.palette);
    NearestColor nearest(palette);

    std::optional<Reserved> reserved;
    if (const auto key = bitmap.TransparentRgb()) {
        reserved = Reserved{ToRgb(*key), static_cast<std::uint8_t>(palette.size())};
        std::ranges::replace(palette, *key, ToQRgb(Nudged(reserved->key)));
        palette.append(*key);
        result.transparentColor = TransparentColor{*key, reserved->index};
    }
    result.SetPalette(palette);
    AssignIndexes(bitmap, result, options.dither, reserved,
                  [&](Rgb color) { return nearest.IndexOf(color); });
    return result;
}

Bitmap ToBlackAndWhite(const Bitmap& bitmap, bool dither)
{
    const auto threshold = [](Rgb color) -> std::uint8_t { return color.green >= 128; };
    const Bitmap grays = MapColors(bitmap, {}, [](Rgb color) {
        const std::uint8_t level = Luma(color);
        return Rgb{level, level, level};
    });

    std::optional<Reserved> reserved;
    if (const auto key = grays.TransparentRgb())
        reserved = Reserved{ToRgb(*key), threshold(ToRgb(*key))};

    Bitmap indexes = BlankLike(bitmap, bitmap.Size(), 8);
    indexes.SetPalette({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    AssignIndexes(grays, indexes, dither, reserved, threshold);
    if (reserved && MarksSamePixels(grays, indexes, *reserved))
        indexes.transparentColor = TransparentColor{indexes.GetPalette()[reserved->index], reserved->index};
    return PackBits(indexes);
}

} // namespace tessaly::imaging
