#pragma once

// Paints the page of an album around its pictures. A view calls DrawPage, then draws its pictures and
// captions (see cell_decoration.h), then calls DrawFasteners.

#include "shared/appearance/appearance.h"
#include "shared/appearance/view_size.h"

#include <QRect>

#include <vector>

class QPainter;

namespace tessaly {

struct PageCell {
    QRect cell;
    QRect picture; ///< the box in which the picture is centred
    bool occupied = false;
};

struct PageLayout {
    ViewSize size = ViewSize::Medium;
    QRect client;
    std::vector<PageCell> cells; ///< every cell of the grid, the empty ones too, in any order
};

/// Mats, cards, shadows and fasteners reach at most this far beyond their cell: repaint that much more when
/// a cell is filled or emptied.
constexpr int kCellOverhang = 8;

/// The height of the perforated edge above, and of that below, the pictures of a film strip.
constexpr int FilmEdgeHeight(ViewSize size)
{
    return size == ViewSize::Small ? 6 : 14;
}

/// The white mat under a picture on an album page, its outline included.
QRect MatRect(const QRect& picture, ViewSize size);

/// The white card under a picture and its caption on a tiled board, its outline included.
QRect CardRect(const QRect& cell, ViewSize size);

/// Fills `exposed` with the page: paper and mats, film, or board and cards. Captions always lie on white.
void DrawPage(QPainter& painter, const Appearance& appearance, const PageLayout& layout,
              const QRect& exposed);

/// The photo corners or pins, where the appearance and the view size have them.
void DrawFasteners(QPainter& painter, const Appearance& appearance, const PageLayout& layout);

/// The leaf that runs ahead of the new page while an album page is turned. It moves towards `leadingEdge`,
/// left or right, and casts its shadow there.
void DrawTurningLeaf(QPainter& painter, const QRect& leaf, Qt::Edge leadingEdge);

} // namespace tessaly
