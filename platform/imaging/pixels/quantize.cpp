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
void PickRow(std::span<const Rgb> row, std::uint8_t* indexes, std::optional<Reserved> reserved,
             Choose& choose)
{
    std::ranges::transform(row, indexes, [&](Rgb color) {
        return reserved && color == reserved->key ? reserved->index : choose(color);
    });
}

/// Floyd-Steinberg, along rows of alternating direction. Transparent pixels neither take nor pass on error.
class Diffuser {
public:
    Diffuser(const Palette& palette, int width) : m_current(width + 2), m_below(width + 2)
    {
        for (const QRgb color : palette)
            m_shown.push_back(Widen(ToRgb(color)));
    }

    template <typename Choose>
    void NextRow(std::span<const Rgb> row, std::uint8_t* indexes, std::optional<Reserved> reserved,
                 Choose& choose)
    {
        const int step = m_step;
        const Error* shown = m_shown.data();
        const Error* current = m_current.data() + 1;
        Error* below = m_below.data() + 1;
        Error carried{};
        for (qsizetype x = step > 0 ? 0 : std::ssize(row) - 1; x >= 0 && x < std::ssize(row); x += step) {
            if (reserved && row[x] == reserved->key) {
                indexes[x] = reserved->index;
                carried = Error{};
                continue;
            }
            Error wanted = Widen(row[x]) + ((current[x] + carried + 8) >> 4);
            wanted = wanted < 0 ? 0 : wanted;
            wanted = wanted > 255 ? 255 : wanted;
            const std::uint8_t index =
                choose(Rgb{std::uint8_t(wanted[0]), std::uint8_t(wanted[1]), std::uint8_t(wanted[2])});
            indexes[x] = index;

            const Error error = wanted - shown[index];
            carried = error * 7;
            below[x - step] += error * 3;
            below[x] += error * 5;
            below[x + step] += error;
        }
        std::swap(m_current, m_below);
        std::ranges::fill(m_below, Error{});
        m_step = -step;
    }

private:
    using Error [[gnu::vector_size(8)]] = std::int16_t; // red, green and blue, in sixteenths

    static Error Widen(Rgb color) { return Error{color.red, color.green, color.blue}; }

    std::vector<Error> m_shown;
    std::vector<Error> m_current;
    std::vector<Error> m_below;
    int m_step = 1;
};

/// Works in stripes, each with a copy of `choose`. A dithered stripe first runs over some rows of the one
/// above, so that its error has built up where it starts and no seam shows.
template <typename Choose>
void AssignIndexes(const Bitmap& source, Bitmap& result, bool dither, std::optional<Reserved> reserved,
                   const Choose& choose)
{
    constexpr int kLeadInRows = 16;
    constexpr int kPixelsPerStripe = 3 << 19;
    const int width = source.Width();
    const int stripeRows = std::max(8 * kLeadInRows, kPixelsPerStripe / width);
    const auto rowAt = [&](int y) { return std::span(RowOf<Rgb>(source, y), width); };
    const WritableRows<std::uint8_t> indexes(result);

    ForEachStripe(source.Height(), stripeRows, {}, [&](int top, int bottom) {
        Choose own = choose;
        if (!dither) {
            for (int y = top; y < bottom; ++y)
                PickRow(rowAt(y), indexes[y], reserved, own);
            return;
        }
        Diffuser diffuser(result.GetPalette(), width);
        for (int y = std::max(0, top - kLeadInRows); y < bottom; ++y)
            diffuser.NextRow(rowAt(y), indexes[std::max(y, top)], reserved, own);
    });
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
                  [nearest](Rgb color) mutable { return nearest.IndexOf(color); });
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
