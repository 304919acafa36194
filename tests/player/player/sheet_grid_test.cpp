// The thumbnail sheet's arithmetic: where a click lands, and how the selection and the pages move.

#include "player/player/core/sheet_grid.h"

#include <gtest/gtest.h>

namespace tessaly::player {
namespace {

TEST(SheetGrid, FitsWholeCellsAndCentresThem)
{
    // (500 - 9) / 109 = 4 columns, (300 - 9) / 109 = 2 rows; the leftover is split.
    const SheetGrid grid = LayOutSheet(100, 0, 40, 500, 300);
    EXPECT_EQ(grid.columns, 4);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.originX, (500 - 109 * 4 + 9) / 2);
    EXPECT_EQ(grid.originY, 40 + (300 - 109 * 2 + 9) / 2);
    EXPECT_TRUE(LayOutSheet(120, 0, 0, 100, 400).IsEmpty()); // not even one cell
}

TEST(SheetGrid, HitTestStaysInsideTheGrid)
{
    const SheetGrid grid = LayOutSheet(100, 0, 0, 500, 300); // 4 x 2 cells of pitch 109
    const int right = grid.originX - 4 + 4 * 109 - 1;        // the grid's last pixel column
    const int bottom = grid.originY - 4 + 2 * 109 - 1;
    const struct {
        int x, y, current;
        std::optional<int> hit;
    } cases[] = {
        {grid.originX + 50, grid.originY + 50, 0, 0},
        {grid.originX + 109 + 50, grid.originY + 109 + 50, 0, 5},
        {right, grid.originY + 10, 0, 3}, // the last pixel is still the last column
        {right, bottom, 0, 7},            // and the last row
        {right + 1, grid.originY + 10, 0, std::nullopt},
        {grid.originX - 5, grid.originY + 10, 0, std::nullopt},
        {grid.originX + 50, grid.originY + 50, 9, 8}, // on the second page
        {right, bottom, 9, std::nullopt},             // beyond the last picture
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(testing::Message() << sample.x << "," << sample.y);
        EXPECT_EQ(HitTest(grid, sample.current, 10, sample.x, sample.y), sample.hit);
    }
}

TEST(SheetGrid, SelectionAndPagesWrapRound)
{
    const SheetGrid grid = LayOutSheet(100, 0, 0, 500, 300); // 8 cells a page; 10 pictures: 2 pages
    const struct {
        int current;
        SheetMove move;
        int expected;
    } cases[] = {
        {9, SheetMove::Right, 0},     {0, SheetMove::Left, 9},         {1, SheetMove::Up, 1},
        {5, SheetMove::Up, 1},        {5, SheetMove::Down, 5},         {8, SheetMove::Down, 8},
        {1, SheetMove::Down, 5},      {3, SheetMove::NextPage, 9},     {1, SheetMove::NextPage, 9},
        {9, SheetMove::NextPage, 1},  {1, SheetMove::PreviousPage, 9}, {9, SheetMove::PreviousPage, 1},
        {4, SheetMove::FirstPage, 0}, {4, SheetMove::LastPage, 9},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(testing::Message() << sample.current << " move " << int(sample.move));
        EXPECT_EQ(MoveSelection(grid, sample.current, 10, sample.move), sample.expected);
    }
}

} // namespace
} // namespace tessaly::player
