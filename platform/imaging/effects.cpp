#include "platform/imaging/effects.h"

#include "platform/imaging/depth.h"
#include "platform/imaging/pixels/beneath_alpha.h"

#include <cmath>

namespace tessaly::imaging {
namespace {

constexpr int kChannels = sizeof(Rgb);

void RequireRange(int value, int least, int most)
{
    if (value < least || value > most)
        throw Failure(Status::InvalidParameter);
}

template <typename Effect>
Bitmap At24Bits(const Bitmap& bitmap, const Effect& effect)
{
    if (bitmap.BitsPerPixel() == 32)
        return BeneathAlpha(bitmap, effect);
    const Bitmap result = effect(ConvertDepth(bitmap, 24));
    if (bitmap.BitsPerPixel() == 8 && IsGrayscale(bitmap))
        return ToGrayscale(result);
    return ConvertDepth(result, bitmap.BitsPerPixel(), {.dither = true});
}

/// For effects that treat each level on its own, and can therefore work on a palette.
template <typename Map>
Bitmap MapLevels(const Bitmap& bitmap, const Progress& progress, const Map& map)
{
    std::array<std::uint8_t, 256> table{};
    for (int level = 0; level < 256; ++level)
        table[level] = ClampToByte(map(level));
    const auto effect = [&](const Bitmap& source) {
        return MapColors(source, progress, [&table](Rgb color) {
            return Rgb{table[color.red], table[color.green], table[color.blue]};
        });
    };
    return bitmap.HasPalette() ? effect(bitmap) : At24Bits(bitmap, effect);
}

/// For effects that look at a pixel's neighbours. `fill(source, rows, top, bottom)` makes a band of the
/// result from 24-bit pixels, counted in groups of `rowsPerStep` rows so that no group is cut.
template <typename Fill>
Bitmap Filter(const Bitmap& bitmap, int rowsPerStep, const Progress& progress, const Fill& fill)
{
    return At24Bits(bitmap, [&](const Bitmap& source) {
        Bitmap result = BlankLike(source, source.Size());
        const WritableRows<Rgb> rows(result);
        const int stepRows = std::min(rowsPerStep, source.Height());
        const QSize steps(source.Width() * stepRows, (source.Height() - 1) / stepRows + 1);
        ForEachRowBand(steps, progress, [&](int first, int end) {
            fill(source, rows, first * stepRows, std::min(end * stepRows, source.Height()));
        });
        if (const auto key = source.TransparentRgb())
            CopyTransparency(source, result, ToRgb(*key));
        return result;
    });
}

int ClampRow(const Bitmap& bitmap, int y)
{
    return std::clamp(y, 0, bitmap.Height() - 1);
}

/// Moves each level away from its blurred value, by `strength` 256ths of the distance. The blur is the 5 x 5
/// binomial one, with the edge pixels repeated.
void SharpenBand(const Bitmap& source, const WritableRows<Rgb>& rows, int top, int bottom, int strength)
{
    constexpr int kMargin = 2 * kChannels;
    const qsizetype count = qsizetype{source.Width()} * kChannels;
    std::vector<std::uint16_t> padded(count + 2 * kMargin);
    std::uint16_t* sums = padded.data() + kMargin;
    for (int y = top; y < bottom; ++y) {
        const auto row = [&](int offset) { return source.Row(ClampRow(source, y + offset)); };
        const std::array from{row(-2), row(-1), row(0), row(1), row(2)};
        for (qsizetype i = 0; i < count; ++i)
            sums[i] = from[0][i] + 4 * from[1][i] + 6 * from[2][i] + 4 * from[3][i] + from[4][i];
        for (int i = 0; i < kMargin; ++i) {
            sums[i - kMargin] = sums[i % kChannels];
            sums[count + i] = sums[count - kChannels + i % kChannels];
        }

        auto* __restrict to = reinterpret_cast<std::uint8_t*>(rows[y]);
        for (qsizetype i = 0; i < count; ++i) {
            const std::uint16_t total = sums[i - 2 * kChannels] + 4 * sums[i - kChannels] + 6 * sums[i] +
                                        4 * sums[i + kChannels] + sums[i + 2 * kChannels] + 128;
            const std::int16_t detail = from[2][i] - (total >> 8);
            const std::int16_t level = from[2][i] + ((detail * std::int16_t(strength) + 128) >> 8);
            to[i] = static_cast<std::uint8_t>(std::clamp<std::int16_t>(level, 0, 255));
        }
    }
}

/// Transparent pixels don't count.
Rgb MeanColor(const Bitmap& source, const QRect& tile, std::optional<QRgb> key)
{
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    qint64 count = 0;
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        for (const Rgb color : std::span(RowOf<Rgb>(source, y) + tile.left(), tile.width())) {
            if (key && ToQRgb(color) == *key)
                continue;
            red += color.red;
            green += color.green;
            blue += color.blue;
            ++count;
        }
    }
    const auto mean = [divisor = double(std::max<qint64>(count, 1))](qint64 sum) {
        return static_cast<std::uint8_t>(std::lround(double(sum) / divisor));
    };
    return {mean(red), mean(green), mean(blue)};
}

void MosaicBand(const Bitmap& source, const WritableRows<Rgb>& rows, int top, int bottom, int tileSize)
{
    const std::optional<QRgb> key = source.TransparentRgb();
    const int width = source.Width();
    while (top < bottom) {
        const int height = std::min(tileSize, bottom - top);
        for (int left = 0; left < width;) {
            const QRect tile(left, top, std::min(tileSize, width - left), height);
            std::fill_n(rows[top] + left, tile.width(), MeanColor(source, tile, key));
            left += tile.width();
        }
        for (int y = top + 1; y < top + height; ++y)
            std::copy_n(rows[top], width, rows[y]);
        top += height;
    }
}

void EmbossBand(const Bitmap& source, const WritableRows<Rgb>& rows, int top, int bottom, QPoint light,
                int depth)
{
    constexpr int kDepthOfUnitGain = 250;
    const int last = source.Width() - 1;
    for (int y = top; y < bottom; ++y) {
        const Rgb* toward = RowOf<Rgb>(source, ClampRow(source, y + light.y()));
        const Rgb* away = RowOf<Rgb>(source, ClampRow(source, y - light.y()));
        Rgb* row = rows[y];
        for (int x = 0; x <= last; ++x) {
            // A slope that rises away from the light faces it.
            const int rise = Luma(away[std::clamp(x - light.x(), 0, last)]) -
                             Luma(toward[std::clamp(x + light.x(), 0, last)]);
            const std::uint8_t level = ClampToByte(128 + rise * depth / kDepthOfUnitGain);
            row[x] = {level, level, level};
        }
    }
}

} // namespace

Bitmap ChangeBrightness(const Bitmap& bitmap, int amount, const Progress& progress)
{
    RequireRange(amount, -kMaxEffectAmount, kMaxEffectAmount);
    return MapLevels(bitmap, progress, [=](int level) { return level + amount * 255 / kMaxEffectAmount; });
}

Bitmap Sharpen(const Bitmap& bitmap, int amount, const Progress& progress)
{
    constexpr int kGreatestSharpening = 4; // times the detail that blurring would remove
    RequireRange(amount, -kMaxEffectAmount, kMaxEffectAmount);
    const int strength = amount * (amount > 0 ? kGreatestSharpening : 1) * 256 / kMaxEffectAmount;
    return Filter(bitmap, 1, progress, [=](const auto&... band) { SharpenBand(band..., strength); });
}

Bitmap Mosaic(const Bitmap& bitmap, int tileSize, const Progress& progress)
{
    RequireRange(tileSize, 1, std::numeric_limits<int>::max());
    return Filter(bitmap, tileSize, progress, [=](const auto&... band) { MosaicBand(band..., tileSize); });
}

Bitmap Emboss(const Bitmap& bitmap, EmbossDirection direction, int depth, const Progress& progress)
{
    constexpr std::array<QPoint, 8> kSteps{
        {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
    RequireRange(qToUnderlying(direction), 0, kSteps.size() - 1);
    RequireRange(depth, 0, kMaxEffectAmount);
    const QPoint light = kSteps[qToUnderlying(direction)];
    return Filter(bitmap, 1, progress, [=](const auto&... band) { EmbossBand(band..., light, depth); });
}

Bitmap Posterize(const Bitmap& bitmap, int levels, const Progress& progress)
{
    RequireRange(levels, 2, 64);
    return MapLevels(bitmap, progress, [steps = levels - 1](int level) {
        const int step = (level * steps + 127) / 255;
        return (step * 255 + steps / 2) / steps;
    });
}

Bitmap Invert(const Bitmap& bitmap, const Progress& progress)
{
    return MapLevels(bitmap, progress, [](int level) { return 255 - level; });
}

} // namespace tessaly::imaging
