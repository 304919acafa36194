#include "retouch/effects/pixels/paint_effects.h"

#include "retouch/effects/pixels/any_depth.h"

#include <QRandomGenerator>

#include <array>
#include <cstring>

namespace tessaly::imaging {
namespace {

template <typename Pixel>
void ScatterBand(const Bitmap& source, const WritableRows<Pixel>& rows, int top, int bottom, int radius)
{
    constexpr quint32 kMaxDraw = 32767;
    const auto offset = [radius](quint32 bits) {
        return static_cast<int>((bits & kMaxDraw) * 2 * radius / kMaxDraw) - radius;
    };
    // The shared generator takes a lock for each draw, so it only seeds the band's own.
    std::mt19937 random(QRandomGenerator::global()->generate());
    const int lastColumn = source.Width() - 1;
    std::vector<const Pixel*> nearRows(2 * radius + 1);
    for (int y = top; y < bottom; ++y) {
        for (int dy = -radius; dy <= radius; ++dy)
            nearRows[dy + radius] = RowOf<Pixel>(source, std::clamp(y + dy, 0, source.Height() - 1));
        Pixel* row = rows[y];
        for (int x = 0; x <= lastColumn; ++x) {
            const quint32 bits = random();
            row[x] = nearRows[offset(bits >> 16) + radius][std::clamp(x + offset(bits), 0, lastColumn)];
        }
    }
}

/// A byte can count the pixels of the largest window.
constexpr int kMaxWindow = 15;
using Histogram = std::array<std::uint8_t, 256>;

/// The smallest index wins a tie.
std::uint8_t Commonest(const Histogram& counts)
{
    std::uint8_t most = 0;
    for (const std::uint8_t count : counts)
        most = std::max(most, count);
    const auto* first = static_cast<const std::uint8_t*>(std::memchr(counts.data(), most, counts.size()));
    return static_cast<std::uint8_t>(first - counts.data());
}

void CommonestOfRow(const Bitmap& indexes, int y, int window, std::uint8_t* row)
{
    const int after = window / 2;
    const int before = window - 1 - after;
    std::array<const std::uint8_t*, kMaxWindow> lines{};
    for (int line = 0; line < window; ++line)
        lines[line] = indexes.Row(std::clamp(y - before + line, 0, indexes.Height() - 1));

    Histogram counts{};
    const int lastColumn = indexes.Width() - 1;
    const auto count = [&](int x, int change) {
        const int column = std::clamp(x, 0, lastColumn);
        for (const std::uint8_t* line : std::span(lines).first(window))
            counts[line[column]] += change;
    };
    for (int x = -before; x < after; ++x)
        count(x, 1);
    for (int x = 0; x <= lastColumn; ++x) {
        count(x + after, 1);
        row[x] = Commonest(counts);
        count(x - before, -1);
    }
}

Bitmap CommonestIndexes(const Bitmap& indexes, int window, const Progress& progress)
{
    Bitmap result = BlankLike(indexes, indexes.Size());
    FillRows<std::uint8_t>(result, progress,
                           [&](int y, std::uint8_t* row) { CommonestOfRow(indexes, y, window, row); });
    return result;
}

} // namespace

Bitmap Impressionist(const Bitmap& bitmap, int radius, const Progress& progress)
{
    if (radius < 0)
        throw Failure(Status::InvalidParameter);
    return Rearrange(bitmap, [&]<typename Pixel>(const Bitmap& source, Pixel) {
        Bitmap result = BlankLike(source, source.Size());
        const WritableRows<Pixel> rows(result);
        ForEachRowBand(source.Size(), progress,
                       [&](int top, int bottom) { ScatterBand(source, rows, top, bottom, radius); });
        return result;
    });
}

Bitmap Watercolor(const Bitmap& bitmap, int window, const Progress& progress)
{
    if (window < 1 || window > kMaxWindow)
        throw Failure(Status::InvalidParameter);
    if (bitmap.BitsPerPixel() == 1)
        return PackBits(CommonestIndexes(UnpackBits(bitmap), window, progress));
    if (bitmap.HasPalette())
        return CommonestIndexes(bitmap, window, progress);
    return Recolor(bitmap, [&](const Bitmap& source) {
        return ConvertDepth(CommonestIndexes(ConvertDepth(source, 8, {.dither = true}), window, progress),
                            24);
    });
}

} // namespace tessaly::imaging
