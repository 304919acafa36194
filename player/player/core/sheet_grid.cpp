#include "player/player/core/sheet_grid.h"

#include <algorithm>

namespace tessaly::player {

SheetGrid LayOutSheet(int box, int areaX, int areaY, int areaWidth, int areaHeight)
{
    SheetGrid grid;
    grid.box = box;
    grid.columns = std::max(0, (areaWidth - kCellGap) / (box + kCellGap));
    grid.rows = std::max(0, (areaHeight - kCellGap) / (box + kCellGap));
    grid.originX = areaX + (areaWidth - grid.Pitch() * grid.columns + kCellGap) / 2;
    grid.originY = areaY + (areaHeight - grid.Pitch() * grid.rows + kCellGap) / 2;
    return grid;
}

std::optional<int> HitTest(const SheetGrid& grid, int current, int count, int x, int y)
{
    if (grid.IsEmpty())
        return std::nullopt;
    // Half a gap around each cell counts as the cell.
    const int px = x - grid.originX + kCellGap / 2;
    const int py = y - grid.originY + kCellGap / 2;
    const int width = grid.columns * grid.Pitch() - 1;
    const int height = grid.rows * grid.Pitch() - 1;
    if (px < 0 || py < 0 || px > width || py > height)
        return std::nullopt;
    // The last pixel would otherwise make a column (or row) one past the grid.
    const int column = std::min(grid.columns - 1, grid.columns * px / width);
    const int row = std::min(grid.rows - 1, grid.rows * py / height);
    const int index = grid.PageStart(current) + row * grid.columns + column;
    if (index >= count)
        return std::nullopt;
    return index;
}

int MoveSelection(const SheetGrid& grid, int current, int count, SheetMove move)
{
    if (count <= 0)
        return 0;
    const int perPage = std::max(1, grid.PerPage());
    const int pages = (count + perPage - 1) / perPage;
    const int page = current / perPage;
    const int start = page * perPage;
    switch (move) {
    case SheetMove::Up:
        return current - grid.columns >= start ? current - grid.columns : current;
    case SheetMove::Down: {
        const int below = current + grid.columns;
        return below < start + perPage && below < count ? below : current;
    }
    case SheetMove::Left:
        return current == 0 ? count - 1 : current - 1;
    case SheetMove::Right:
        return current + 1 >= count ? 0 : current + 1;
    case SheetMove::FirstPage:
        return 0;
    case SheetMove::LastPage:
        return count - 1;
    case SheetMove::NextPage:
        if (page == pages - 1)
            return current - perPage * (pages - 1);
        return std::min(current + perPage, count - 1);
    case SheetMove::PreviousPage:
        if (page == 0)
            return std::min(current + perPage * (pages - 1), count - 1);
        return current - perPage;
    }
    return current;
}

} // namespace tessaly::player
