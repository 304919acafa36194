#pragma once

// Where things lie in the albums pane, measured from the top of the first album.

#include "shared/appearance/bookcase.h"
#include "shared/appearance/cell_decoration.h"

#include <array>
#include <optional>

namespace tessaly::album_stack {

inline constexpr int kRowHeight = kCoverSize.height();
/// A cover, the side of the bookcase and the buttons.
inline constexpr int kCellWidth = kCoverSize.width() + kIndicatorSize.width() + 16;
inline constexpr std::array kButtons{Indicator::Open, Indicator::Properties};

QSize TotalSize(int count);

/// Empty for a negative row.
QRect GetAlbumRect(int row);
QRect GetButtonRect(Indicator button, int row);

struct Hit {
    int row = 0;
    std::optional<Indicator> button; ///< nothing for the cover
};

std::optional<Hit> HitTest(QPoint point, int count);

/// The row to select so that the selection lies in `view`; `selected` is -1 when there is none.
int PickVisibleRow(int selected, const QRect& view, int count);

} // namespace tessaly::album_stack
