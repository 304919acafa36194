#include "platform/imaging/transform.h"

#include "platform/imaging/pixels/rows.h"

namespace tessaly::imaging {
namespace {

/// Calls `operation(source, Pixel{})` with the type that holds one pixel of the source's rows.
template <typename Operation>
Bitmap WithWholePixels(const Bitmap& bitmap, const Operation& operation)
{
    RequirePixels(bitmap);
    switch (bitmap.BitsPerPixel()) {
    case 1:
        return PackBits(operation(UnpackBits(bitmap), std::uint8_t{}));
    case 16:
        return operation(bitmap, std::uint16_t{});
    case 24:
        return operation(bitmap, Rgb{});
    case 32:
        return operation(bitmap, QRgb{});
    default:
        return operation(bitmap, std::uint8_t{});
    }
}

/// The source is mirrored first; then its rows may become columns.
struct Reorientation {
    bool leftRight = false;
    bool topBottom = false;
    bool transpose = false;
};

constexpr Reorientation kQuarterTurnRight{.topBottom = true, .transpose = true};
constexpr Reorientation kHalfTurn{.leftRight = true, .topBottom = true};
constexpr Reorientation kQuarterTurnLeft{.leftRight = true, .transpose = true};

template <typename Pixel>
Bitmap Mirror(const Bitmap& source, Reorientation how, const Progress& progress)
{
    Bitmap result = BlankLike(source, source.Size());
    FillRows<Pixel>(result, progress, [&](int y, Pixel* row) {
        const auto* from = RowOf<Pixel>(source, how.topBottom ? source.Height() - 1 - y : y);
        if (how.leftRight)
            std::reverse_copy(from, from + source.Width(), row);
        else
            std::copy_n(from, source.Width(), row);
    });
    return result;
}

/// Works in tiles, so that the source rows being read down a column stay in the cache.
template <typename Pixel>
Bitmap Transpose(const Bitmap& source, Reorientation how, const Progress& progress)
{
    constexpr int kTileWidth = 64;
    Bitmap result = BlankLike(source, source.Size().transposed());
    const WritableRows<Pixel> rows(result);
    const int width = result.Width();
    const int height = result.Height();
    ForEachRowBand(result.Size(), progress, [&](int top, int bottom) {
        std::array<const Pixel*, kTileWidth> from{};
        for (int left = 0; left < width; left += kTileWidth) {
            const int count = std::min(kTileWidth, width - left);
            for (int i = 0; i < count; ++i)
                from[i] = RowOf<Pixel>(source, how.topBottom ? width - 1 - left - i : left + i);
            for (int y = top; y < bottom; ++y) {
                const int column = how.leftRight ? height - 1 - y : y;
                Pixel* to = rows[y] + left;
                for (int i = 0; i < count; ++i)
                    to[i] = from[i][column];
            }
        }
    });
    return result;
}

Bitmap Reorient(const Bitmap& bitmap, Reorientation how, const Progress& progress)
{
    return WithWholePixels(bitmap, [&]<typename Pixel>(const Bitmap& source, Pixel) {
        return how.transpose ? Transpose<Pixel>(source, how, progress) : Mirror<Pixel>(source, how, progress);
    });
}

/// The source pixel under the centre of a result pixel.
int NearestSource(int position, int sourceLength, int resultLength)
{
    return static_cast<int>((2 * qint64{position} + 1) * sourceLength / (2 * qint64{resultLength}));
}

} // namespace

Bitmap ResizeFast(const Bitmap& bitmap, QSize size, const Progress& progress)
{
    return WithWholePixels(bitmap, [&]<typename Pixel>(const Bitmap& source, Pixel) {
        Bitmap result = BlankLike(source, size);
        std::vector<int> columns(size.width());
        for (int x = 0; x < size.width(); ++x)
            columns[x] = NearestSource(x, source.Width(), size.width());
        FillRows<Pixel>(result, progress, [&](int y, Pixel* row) {
            const auto* from = RowOf<Pixel>(source, NearestSource(y, source.Height(), size.height()));
            std::ranges::transform(columns, row, [from](int column) { return from[column]; });
        });
        return result;
    });
}

Bitmap Rotate(const Bitmap& bitmap, int degrees, const Progress& progress)
{
    RequirePixels(bitmap);
    switch ((degrees % 360 + 360) % 360) {
    case 0:
        return bitmap;
    case 90:
        return Reorient(bitmap, kQuarterTurnRight, progress);
    case 180:
        return Reorient(bitmap, kHalfTurn, progress);
    case 270:
        return Reorient(bitmap, kQuarterTurnLeft, progress);
    default:
        throw Failure(Status::InvalidParameter);
    }
}

Bitmap Flip(const Bitmap& bitmap, FlipDirection direction, const Progress& progress)
{
    const bool leftRight = direction == FlipDirection::LeftRight;
    return Reorient(bitmap, {.leftRight = leftRight, .topBottom = !leftRight}, progress);
}

Bitmap CopyRect(const Bitmap& bitmap, const QRect& rect)
{
    const QRect area = rect.isValid() ? rect & QRect({}, bitmap.Size()) : QRect();
    return WithWholePixels(bitmap, [&]<typename Pixel>(const Bitmap& source, Pixel) {
        Bitmap result = BlankLike(source, area.size());
        FillRows<Pixel>(result, {}, [&](int y, Pixel* row) {
            std::copy_n(RowOf<Pixel>(source, area.top() + y) + area.left(), area.width(), row);
        });
        return result;
    });
}

Bitmap MakeUpright(const Bitmap& bitmap, int orientation)
{
    constexpr int kFirstTurned = 2;
    constexpr std::array<Reorientation, 7> kCorrections{{
        {.leftRight = true},
        kHalfTurn,
        {.topBottom = true},
        {.transpose = true},
        kQuarterTurnRight,
        {.leftRight = true, .topBottom = true, .transpose = true},
        kQuarterTurnLeft,
    }};
    if (orientation < kFirstTurned || orientation >= kFirstTurned + std::ssize(kCorrections))
        return bitmap;
    return Reorient(bitmap, kCorrections[orientation - kFirstTurned], {});
}

} // namespace tessaly::imaging
