#pragma once

#include "platform/imaging/pixels/rows.h"

#include <vector>

namespace tessaly::imaging {

/// The weights of red, green and blue in the squared distance between two colours.
inline constexpr std::array<int, 3> kChannelWeights{3, 4, 2};

/// Finds the closest entry of a palette, exactly. The colour cube is cut into cells, each of which learns,
/// when first asked, the few entries that can be closest to a colour in it. For one thread.
class NearestColor {
public:
    explicit NearestColor(const Palette& palette);

    std::uint8_t IndexOf(Rgb color)
    {
        Cell& cell =
            m_cells[CellOf(color.red) * kSide * kSide + CellOf(color.green) * kSide + CellOf(color.blue)];
        if (cell.count == 0)
            cell = FindCandidates(color);

        // The index rides in the low byte, which spares the loop a branch.
        int best = std::numeric_limits<int>::max();
        for (const Candidate& candidate : std::span(m_candidates).subspan(cell.first, cell.count))
            best = std::min(best, Distance(color, candidate.color) << 8 | candidate.index);
        return static_cast<std::uint8_t>(best);
    }

private:
    static constexpr int kCellWidth = 8;
    static constexpr int kSide = 256 / kCellWidth;

    struct Candidate {
        Rgb color;
        std::uint8_t index;
    };
    struct Cell {
        std::uint32_t first : 23 = 0;
        std::uint32_t count : 9 = 0;
    };

    static int CellOf(std::uint8_t level) { return level / kCellWidth; }

    static int Distance(Rgb a, Rgb b)
    {
        const int red = a.red - b.red;
        const int green = a.green - b.green;
        const int blue = a.blue - b.blue;
        return kChannelWeights[0] * red * red + kChannelWeights[1] * green * green +
               kChannelWeights[2] * blue * blue;
    }

    Cell FindCandidates(Rgb color);

    std::array<std::vector<int>, 3> m_levels; ///< the palette, channel by channel
    std::vector<Cell> m_cells;
    std::vector<Candidate> m_candidates;
};

} // namespace tessaly::imaging
