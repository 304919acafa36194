#include "platform/imaging/pixels/nearest_color.h"

namespace tessaly::imaging {

NearestColor::NearestColor(const Palette& palette) : m_cells(kSide * kSide * kSide)
{
    Q_ASSERT(!palette.isEmpty() && palette.size() <= 256);
    for (const QRgb color : palette) {
        m_levels[0].push_back(qRed(color));
        m_levels[1].push_back(qGreen(color));
        m_levels[2].push_back(qBlue(color));
    }
}

NearestColor::Cell NearestColor::FindCandidates(Rgb color)
{
    const std::array<std::uint8_t, 3> inside{color.red, color.green, color.blue};
    const int count = static_cast<int>(m_levels[0].size());
    std::array<int, 256> least{};
    std::array<int, 256> most{};
    for (int channel = 0; channel < 3; ++channel) {
        const int low = CellOf(inside[channel]) * kCellWidth;
        const int high = low + kCellWidth - 1;
        for (int i = 0; i < count; ++i) {
            const int level = m_levels[channel][i];
            const int toNearSide = std::max(0, std::max(low - level, level - high));
            const int toFarSide = std::max(level - low, high - level);
            least[i] += kChannelWeights[channel] * toNearSide * toNearSide;
            most[i] += kChannelWeights[channel] * toFarSide * toFarSide;
        }
    }

    // An entry can't win if its best distance to the cell is worse than another's worst.
    const int limit = *std::min_element(most.begin(), most.begin() + count);
    const auto first = static_cast<std::uint32_t>(m_candidates.size());
    for (int i = 0; i < count; ++i) {
        if (least[i] <= limit)
            m_candidates.push_back(
                {ToRgb(qRgb(m_levels[0][i], m_levels[1][i], m_levels[2][i])), std::uint8_t(i)});
    }
    return {first, static_cast<std::uint32_t>(m_candidates.size()) - first};
}

} // namespace tessaly::imaging
