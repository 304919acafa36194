#pragma once

// The library window is a bookcase: a row of compartments, one for each shelf, above a stack of albums.
// The buttons beside a cover are the indicators Open and Properties of cell_decoration.h.

#include "shared/appearance/appearance.h"

#include <QRect>
#include <QString>

class QPainter;

namespace tessaly {

constexpr int kLeftEdgeWidth = 17;
constexpr int kRightEdgeWidth = 15;
constexpr int kTopStripHeight = 19;
constexpr QSize kCoverSize(304, 54);
constexpr QSize kShelfBottomSize(304, 57);
constexpr QSize kShelfLabelSize(68, 71);
constexpr int kShelfLabelCellWidth = 79; ///< a label and the partition to its right
constexpr QSize kShelfArrowSize(17, 71);

enum class BookcasePart {
    Background, ///< the free areas of both panes; paint it first, under everything
    TopStrip,   ///< above the labels, and the bar between the panes
    LeftEdge,
    RightEdge,
    ShelfBottom, ///< under the last album
};

/// Fills `area` with the part. Areas that are painted separately join without a seam.
void DrawBookcasePart(QPainter& painter, BookcasePart part, const QRect& area);

/// An album's cover, of kCoverSize, with its name and, when selected, the marker.
void DrawAlbumCover(QPainter& painter, const Appearance& appearance, QPoint topLeft, const QString& name,
                    bool selected);

/// A shelf's label and the partition beside it. `opening` is 0 for an unselected shelf and 1 for the selected
/// one; values between are the frames of the door sliding up or down.
void DrawShelfLabel(QPainter& painter, QPoint topLeft, const QString& name, qreal opening);

/// The button, of kShelfArrowSize, that scrolls the labels left or right.
void DrawShelfArrow(QPainter& painter, Qt::ArrowType direction, QPoint topLeft, bool pressed);

} // namespace tessaly
