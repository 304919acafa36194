#pragma once

#include "album/views/page_contents.h"
#include "album/views/page_geometry.h"

namespace tessaly {

/// Paints the cells of one page, in the painter's font.
struct CellPainter {
    QPainter& painter;
    const PageGeometry& geometry;
    const QPalette& palette;
    std::span<const DataFieldId> fields;

    void DrawPicture(int slot, const CellContents& cell) const;
    void DrawCaption(int slot, const CellContents& cell) const;
    /// `pressed` is the button that the mouse holds down.
    void DrawIndicators(int slot, const CellContents& cell, std::optional<Indicator> pressed,
                        bool soundPlays) const;
};

} // namespace tessaly
