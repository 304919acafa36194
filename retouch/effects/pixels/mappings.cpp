#include "retouch/effects/pixels/mappings.h"

#include "retouch/effects/pixels/any_depth.h"

#include <cmath>
#include <numbers>

namespace tessaly::imaging {
namespace {

/// Reads a 24-bit bitmap between its pixels.
class Sampler {
public:
    explicit Sampler(const Bitmap& source)
        : m_first(source.Row(0)), m_stride(source.BytesPerLine()), m_size(source.Size())
    {
    }

    Rgb At(double x, double y) const
    {
        const int left = static_cast<int>(x);
        const int top = static_cast<int>(y);
        const Rgb* upper = Row(top) + left;
        if (left + 1 == m_size.width() || top + 1 == m_size.height())
            return *upper;

        const Rgb* lower = Row(top + 1) + left;
        const auto mix = [&, across = x - left, down = y - top](std::uint8_t Rgb::*channel) {
            const auto along = [&](const Rgb* pair) {
                return static_cast<int>(pair[0].*channel * (1 - across)) +
                       static_cast<int>(pair[1].*channel * across);
            };
            return static_cast<std::uint8_t>(along(lower) * down + along(upper) * (1 - down));
        };
        return {mix(&Rgb::red), mix(&Rgb::green), mix(&Rgb::blue)};
    }

private:
    const Rgb* Row(int y) const { return reinterpret_cast<const Rgb*>(m_first + y * m_stride); }

    const std::uint8_t* m_first;
    qsizetype m_stride;
    QSize m_size;
};

Rgb Dimmed(Rgb color, double share)
{
    const auto dim = [share](int level) { return static_cast<std::uint8_t>(level * share); };
    return {dim(color.red), dim(color.green), dim(color.blue)};
}

/// Each chord of the disc is stretched over the whole width, or height, of the source.
Bitmap MapToDisc(const Bitmap& source, const Progress& progress)
{
    const int side = std::min(source.Width(), source.Height());
    // The radius and the centre fall on whole pixels.
    const int halfSide = side / 2;
    const int middleX = source.Width() / 2;
    const int middleY = source.Height() / 2;
    const double radius = halfSide;
    const double centerX = middleX;
    const double centerY = middleY;
    std::vector<double> halfChords(side);
    for (int place = 0; place < side; ++place)
        halfChords[place] = std::sqrt(radius * radius - (place - radius) * (place - radius));

    Bitmap result = BlankLike(source, {side, side});
    FillRows<Rgb>(result, progress, [=, &halfChords, sampler = Sampler(source)](int y, Rgb* row) {
        const double dy = y - radius;
        for (int x = 0; x < side; ++x) {
            const double dx = x - radius;
            const double squared = dx * dx + dy * dy;
            if (squared >= radius * radius) {
                row[x] = {};
                continue;
            }
            row[x] =
                sampler.At(centerX + dx * centerX / halfChords[y], centerY + dy * centerY / halfChords[x]);
            if (squared > (radius - 1) * (radius - 1))
                row[x] = Dimmed(row[x], radius - std::sqrt(squared));
        }
    });
    return result;
}

/// Where each place along a side takes its pixel from.
std::vector<int> SourcePlaces(int length, bool bent)
{
    constexpr double kBend = 0.15;
    constexpr double kQuarterTurn = std::numbers::pi / 2;
    const int center = length / 2;
    std::vector<int> places(length);
    for (int place = 0; place < length; ++place) {
        double offset = place - center;
        if (bent && offset != 0) {
            const double rise = std::sqrt(static_cast<double>(center) * center - offset * offset);
            offset *= std::pow((kQuarterTurn - std::atan(rise / std::abs(offset))) / kQuarterTurn, kBend);
        }
        places[place] = std::clamp(center + static_cast<int>(offset), 0, length - 1);
    }
    return places;
}

} // namespace

Bitmap Sphere(const Bitmap& bitmap, const Progress& progress)
{
    return Through24Bits(bitmap, [&](const Bitmap& source) { return MapToDisc(source, progress); });
}

Bitmap Cylinder(const Bitmap& bitmap, CylinderMode mode, const Progress& progress)
{
    const std::vector<int> columns = SourcePlaces(bitmap.Width(), mode != CylinderMode::Horizontal);
    const std::vector<int> rows = SourcePlaces(bitmap.Height(), mode != CylinderMode::Vertical);
    return Rearrange(bitmap, [&]<typename Pixel>(const Bitmap& source, Pixel) {
        Bitmap result = BlankLike(source, source.Size());
        FillRows<Pixel>(result, progress, [&](int y, Pixel* row) {
            const auto* from = RowOf<Pixel>(source, rows[y]);
            std::ranges::transform(columns, row, [from](int column) { return from[column]; });
        });
        return result;
    });
}

} // namespace tessaly::imaging
