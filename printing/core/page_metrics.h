#pragma once

// Pages are drawn in dots, 300 to the inch on every printer, from the paper's top left corner. A preview
// scales its painter. Settings are in twips.

#include <QMargins>
#include <QRect>

namespace tessaly {

inline constexpr int kDotsPerInch = 300;

int TwipsToDots(int twips);
int DotsToTwips(int dots);

/// In dots.
struct PageMetrics {
    QRect paper;
    QRect printable;

    QSize PaperInTwips() const;
    /// The strips that the printer can't reach.
    QMargins UnprintableInTwips() const;

    bool operator==(const PageMetrics&) const = default;
};

/// How a page is divided into cells. Lengths in twips.
struct PageGrid {
    int across = 2;
    int down = 2;
    QSize spacing{567, 567};
    QMargins margins{1440, 1440, 1440, 1440};

    int CellsPerPage() const { return across * down; }
    /// In dots: a cell of the grid that fills `area`. The cells are counted row by row, from 0.
    QRect Cell(const QRect& area, int index) const;

    bool operator==(const PageGrid&) const = default;
};

} // namespace tessaly
