// Lanczos resampling. Each result row is made on its own, first down the columns of the source and then along
// the row, so there is no intermediate picture and nothing is rounded between the passes.

#include "platform/imaging/depth.h"
#include "platform/imaging/pixels/rows.h"
#include "platform/imaging/transform.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>

namespace tessaly::imaging {
namespace {

constexpr double kLobes = 3;

/// The channels of one pixel, worked on together. A 24-bit pixel ignores the last.
using Lanes [[gnu::vector_size(16)]] = float;
using WholeLanes [[gnu::vector_size(16)]] = int;

double Lanczos(double distance)
{
    if (std::abs(distance) >= kLobes)
        return 0;
    const double angle = distance * std::numbers::pi;
    return angle == 0 ? 1 : kLobes * std::sin(angle) * std::sin(angle / kLobes) / (angle * angle);
}

/// For each result pixel along one axis, the weights of a run of source pixels. All runs are equally long.
class Filter {
public:
    Filter(int sourceLength, int resultLength)
    {
        const double scale = double(sourceLength) / resultLength;
        const double spread = std::max(scale, 1.0);
        const double reach = sourceLength == resultLength ? 0.5 : kLobes * spread;
        m_taps = static_cast<int>(std::min<double>(std::ceil(2 * reach), sourceLength));
        m_firsts.resize(resultLength);
        m_weights.resize(std::size_t(resultLength) * m_taps);
        for (int i = 0; i < resultLength; ++i) {
            const double centre = (i + 0.5) * scale - 0.5;
            m_firsts[i] = static_cast<int>(
                std::clamp<double>(std::floor(centre - reach) + 1, 0, sourceLength - m_taps));
            const std::span weights(&m_weights[std::size_t(i) * m_taps], m_taps);
            for (int tap = 0; tap < m_taps; ++tap)
                weights[tap] = static_cast<float>(Lanczos((m_firsts[i] + tap - centre) / spread));
            const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
            for (float& weight : weights)
                weight = static_cast<float>(weight / total);
        }
    }

    int Length() const { return static_cast<int>(m_firsts.size()); }
    int First(int i) const { return m_firsts[i]; }
    std::span<const float> Weights(int i) const
    {
        return {&m_weights[std::size_t(i) * m_taps], std::size_t(m_taps)};
    }

private:
    int m_taps = 0;
    std::vector<int> m_firsts;
    std::vector<float> m_weights;
};

Lanes LoadLanes(const float* values)
{
    Lanes lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

WholeLanes RoundToBytes(Lanes lanes)
{
    lanes = lanes > 0 ? lanes : 0;
    lanes = lanes < 255 ? lanes : 255;
    return __builtin_convertvector(lanes + 0.5F, WholeLanes);
}

/// Sums rows of plain bytes, several at a time to spare loads and stores of the sums.
void SumByteRows(const Bitmap& source, int first, std::span<const float> weights, std::span<float> sums)
{
    const std::size_t count = sums.size();
    float* __restrict to = sums.data();
    int tap = 0;
    for (; tap + 3 <= std::ssize(weights); tap += 3) {
        const std::array rows{source.Row(first + tap), source.Row(first + tap + 1),
                              source.Row(first + tap + 2)};
        const std::array factors{weights[tap], weights[tap + 1], weights[tap + 2]};
        for (std::size_t i = 0; i < count; ++i)
            to[i] += factors[0] * rows[0][i] + factors[1] * rows[1][i] + factors[2] * rows[2][i];
    }
    for (; tap < std::ssize(weights); ++tap) {
        const std::uint8_t* row = source.Row(first + tap);
        const float factor = weights[tap];
        for (std::size_t i = 0; i < count; ++i)
            to[i] += factor * row[i];
    }
}

/// Colours count by their alpha, so that invisible ones don't bleed into their neighbours.
void SumAlphaRows(const Bitmap& source, int first, std::span<const float> weights, std::span<float> sums)
{
    for (int tap = 0; tap < std::ssize(weights); ++tap) {
        const QRgb* row = RowOf<QRgb>(source, first + tap);
        const float factor = weights[tap];
        float* __restrict to = sums.data();
        for (int x = 0, width = source.Width(); x < width; ++x, to += 4) {
            const float cover = factor * float(qAlpha(row[x]));
            to[0] += cover * float(qRed(row[x]));
            to[1] += cover * float(qGreen(row[x]));
            to[2] += cover * float(qBlue(row[x]));
            to[3] += cover;
        }
    }
}

template <typename Pixel>
Pixel SumAlongRow(const float* values, std::span<const float> weights)
{
    if constexpr (std::is_same_v<Pixel, std::uint8_t>) {
        return ClampToByte(
            static_cast<int>(std::inner_product(weights.begin(), weights.end(), values, 0.5F)));
    } else {
        Lanes sum{};
        for (const float weight : weights) {
            sum += weight * LoadLanes(values);
            values += sizeof(Pixel);
        }
        if constexpr (std::is_same_v<Pixel, Rgb>) {
            const WholeLanes levels = RoundToBytes(sum);
            return {std::uint8_t(levels[0]), std::uint8_t(levels[1]), std::uint8_t(levels[2])};
        } else {
            const float alpha = sum[3];
            if (alpha < 0.5F)
                return qRgba(0, 0, 0, 0);
            const WholeLanes levels = RoundToBytes(sum / Lanes{alpha, alpha, alpha, 1});
            return qRgba(levels[0], levels[1], levels[2], levels[3]);
        }
    }
}

template <typename Pixel>
Bitmap ResamplePixels(const Bitmap& source, QSize size, const Progress& progress)
{
    constexpr std::size_t kChannels = sizeof(Pixel);
    constexpr auto sumRows = std::is_same_v<Pixel, QRgb> ? SumAlphaRows : SumByteRows;

    Bitmap result = BlankLike(source, size);
    const WritableRows<Pixel> rows(result);
    const Filter across(source.Width(), size.width());
    const Filter down(source.Height(), size.height());
    const qint64 sourcePixelsPerRow = qint64{source.Width()} * source.Height() / size.height();
    const int rowCost = static_cast<int>(std::max<qint64>(sourcePixelsPerRow, size.width()));

    ForEachRowBand({rowCost, size.height()}, progress, [&](int top, int bottom) {
        const std::size_t count = source.Width() * kChannels;
        std::vector<float> sums(count + 1); // the last 24-bit pixel is loaded with a fourth lane
        for (int y = top; y < bottom; ++y) {
            std::ranges::fill(sums, 0.0F);
            sumRows(source, down.First(y), down.Weights(y), {sums.data(), count});
            Pixel* row = rows[y];
            for (int x = 0; x < across.Length(); ++x)
                row[x] = SumAlongRow<Pixel>(&sums[across.First(x) * kChannels], across.Weights(x));
        }
    });
    return result;
}

/// Filters with the transparent colour as alpha; what ends up mostly uncovered gets that colour again.
Bitmap ResampleKeyed(const Bitmap& source, QSize size, const Progress& progress)
{
    const Rgb key = ToRgb(*source.TransparentRgb());
    const Bitmap covered = MapPixels<Rgb, QRgb>(
        source, 32, {}, [key](Rgb color) { return color == key ? qRgba(0, 0, 0, 0) : ToQRgb(color); });
    Bitmap result =
        MapPixels<QRgb, Rgb>(ResamplePixels<QRgb>(covered, size, progress), 24, {}, [key](QRgb color) {
            if (qAlpha(color) < 128)
                return key;
            return ToRgb(color) == key ? Nudged(key) : ToRgb(color);
        });
    result.transparentColor = source.transparentColor;
    return result;
}

/// A bitmap with alpha needs no transparent colour.
Bitmap FoldKeyIntoAlpha(const Bitmap& bitmap)
{
    const std::optional<QRgb> key = bitmap.TransparentRgb();
    if (!key)
        return bitmap;
    return MapPixels<QRgb, QRgb>(bitmap, 32, {}, [key = ToRgb(*key)](QRgb color) {
        return ToRgb(color) == key ? qRgba(0, 0, 0, 0) : color;
    });
}

} // namespace

Bitmap Resample(const Bitmap& bitmap, QSize size, const Progress& progress)
try {
    if (bitmap.BitsPerPixel() == 32)
        return ResamplePixels<QRgb>(FoldKeyIntoAlpha(bitmap), size, progress);

    const bool gray = IsGrayscale(bitmap);
    const bool staysGray = gray && bitmap.BitsPerPixel() == 8;
    if (gray && !bitmap.transparentColor) {
        const Bitmap result = ResamplePixels<std::uint8_t>(ToGrayscale(bitmap), size, progress);
        return staysGray ? result : ConvertDepth(result, 24);
    }

    const Bitmap rgb = ConvertDepth(bitmap, 24);
    const Bitmap result =
        rgb.transparentColor ? ResampleKeyed(rgb, size, progress) : ResamplePixels<Rgb>(rgb, size, progress);
    return staysGray ? ToGrayscale(result) : result;
} catch (const std::bad_alloc&) {
    throw Failure(Status::NoMemory);
}

} // namespace tessaly::imaging
