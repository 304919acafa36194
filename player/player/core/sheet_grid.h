#pragma once
// Where the thumbnails of a sheet stand, and how the selection and the pages move. Pure arithmetic, so the
// window and the tests share it.

#include <optional>

namespace tessaly::player {

inline constexpr int kCellGap = 9;

struct SheetGrid {
    int columns = 0;
    int rows = 0;
    int originX = 0;
    int originY = 0;
    int box = 0; // a cell's side: the package's thumbnail box

    int PerPage() const { return columns * rows; }
    bool IsEmpty() const { return columns <= 0 || rows <= 0; }
    int Pitch() const { return box + kCellGap; }
    int PageOf(int index) const { return IsEmpty() ? 0 : index / PerPage(); }
    int PageStart(int index) const { return PageOf(index) * PerPage(); }
    int Pages(int count) const { return IsEmpty() ? 0 : (count + PerPage() - 1) / PerPage(); }
};

/// The grid for cells of side `box` in the area; empty when not even one cell fits.
SheetGrid LayOutSheet(int box, int areaX, int areaY, int areaWidth, int areaHeight);

/// The picture under (x, y) on the page of `current`; none between or beyond the cells of the page.
std::optional<int> HitTest(const SheetGrid& grid, int current, int count, int x, int y);

enum class SheetMove { Up, Down, Left, Right, FirstPage, LastPage, NextPage, PreviousPage };

/// The new current picture after a move; moves that would leave the page (Up, Down) keep it.
int MoveSelection(const SheetGrid& grid, int current, int count, SheetMove move);

} // namespace tessaly::player
