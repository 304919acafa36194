#include "platform/imaging/color_adjustment.h"

#include "platform/imaging/depth.h"
#include "platform/imaging/pixels/rows.h"

#include <cmath>
#include <numbers>

namespace tessaly::imaging {
namespace {

using LevelTable = std::array<std::uint8_t, 256>;

int WithBrightness(int level, int brightness)
{
    return ClampToByte(level + std::clamp(brightness, -100, 100) * 255 / 100);
}

int WithContrast(int level, int contrast)
{
    if (contrast == 0)
        return level;
    if (contrast <= -100)
        return level < 128 ? 127 : 128;
    if (contrast >= 100)
        return level < 128 ? 0 : 255;
    const double slope = std::tan((45 + 0.45 * contrast) * std::numbers::pi / 180);
    return ClampToByte(static_cast<int>((level - 127.5) * slope + 127.5));
}

int WithGamma(int level, float gamma)
{
    if (level == 0)
        return 0;
    const double exponent = gamma > 0 ? 1.0 / gamma : 1.0;
    return ClampToByte(static_cast<int>(std::lround(255 * std::pow(level / 255.0, exponent))));
}

LevelTable TabulateChannel(const ColorAdjustment& adjustment, int channel)
{
    LevelTable table;
    for (int level = 0; level < 256; ++level) {
        const int contrasted =
            WithContrast(WithBrightness(level, adjustment.brightness), adjustment.contrast);
        table[level] = static_cast<std::uint8_t>(WithGamma(contrasted, adjustment.gamma[channel]));
    }
    return table;
}

/// One row of the colour matrix, in thousandths.
class ChannelMix {
public:
    explicit ChannelMix(const std::array<float, 3>& row)
    {
        constexpr float kLargest = 1000; // keeps the sums within an int
        std::ranges::transform(row, m_factors.begin(), [=](float factor) {
            return std::isnan(factor) ? 0 : qRound(std::clamp(factor, -kLargest, kLargest) * 1000);
        });
    }

    std::uint8_t operator()(Rgb color) const
    {
        return ClampToByte(
            (color.red * m_factors[0] + color.green * m_factors[1] + color.blue * m_factors[2] + 500) / 1000);
    }

private:
    std::array<int, 3> m_factors{};
};

} // namespace

Bitmap AdjustColors(const Bitmap& bitmap, const ColorAdjustment& adjustment, const Progress& progress)
{
    const Bitmap source = bitmap.HasPalette() ? bitmap : ConvertDepth(bitmap, 24);
    const std::array tables{TabulateChannel(adjustment, 0), TabulateChannel(adjustment, 1),
                            TabulateChannel(adjustment, 2)};
    const auto lookUp = [&tables](Rgb color) {
        return Rgb{tables[0][color.red], tables[1][color.green], tables[2][color.blue]};
    };
    if (adjustment.matrix == ColorAdjustment{}.matrix)
        return MapColors(source, progress, lookUp);

    const ChannelMix red(adjustment.matrix[0]);
    const ChannelMix green(adjustment.matrix[1]);
    const ChannelMix blue(adjustment.matrix[2]);
    return MapColors(source, progress, [=](Rgb original) {
        const Rgb color = lookUp(original);
        return Rgb{red(color), green(color), blue(color)};
    });
}

} // namespace tessaly::imaging
