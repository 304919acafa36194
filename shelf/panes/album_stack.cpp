#include "shelf/panes/album_stack.h"

namespace tessaly::album_stack {
namespace {

constexpr int kButtonRightMargin = 4;
constexpr int kButtonTopMargin = 8;
constexpr int kButtonGap = 6;

} // namespace

QSize TotalSize(int count)
{
    return {kLeftEdgeWidth + kCellWidth, count * kRowHeight};
}

QRect GetAlbumRect(int row)
{
    return row < 0 ? QRect() : QRect(kLeftEdgeWidth, row * kRowHeight, kCellWidth, kRowHeight);
}

QRect GetButtonRect(Indicator button, int row)
{
    const int below = button == kButtons.front() ? 0 : kIndicatorSize.height() + kButtonGap;
    const QPoint offset(kCellWidth - kIndicatorSize.width() - kButtonRightMargin, kButtonTopMargin + below);
    return {GetAlbumRect(row).topLeft() + offset, kIndicatorSize};
}

std::optional<Hit> HitTest(QPoint point, int count)
{
    const int row = point.y() / kRowHeight;
    if (row >= count || !GetAlbumRect(row).contains(point))
        return std::nullopt;
    for (const Indicator button : kButtons) {
        if (GetButtonRect(button, row).contains(point))
            return Hit{row, button};
    }
    return Hit{row, std::nullopt};
}

int PickVisibleRow(int selected, const QRect& view, int count)
{
    const int top = view.top();
    const int bottom = std::min(view.bottom(), TotalSize(count).height() - 1);
    if (bottom < top)
        return selected;

    // A row that only peeps in at the edge is passed over.
    constexpr int kInset = kRowHeight * 2 / 3;
    const int inset = bottom - top >= kInset ? kInset : 0;
    if (selected < top / kRowHeight)
        return (top + inset) / kRowHeight;
    if (selected > bottom / kRowHeight)
        return (bottom - inset) / kRowHeight;
    return selected;
}

} // namespace tessaly::album_stack
