#include "album/views/strip_geometry.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr int kRoomForLibrary = 372;
constexpr int kWantedStripWidth = 665;
constexpr int kNarrowestStripView = 400;

} // namespace

QRect FitFrameToClient(const QRect& workArea, QPoint position, QSize view, QSize aroundView)
{
    QRect frame(position, view + aroundView);
    frame.moveRight(std::min(frame.right(), workArea.right()));
    frame.moveBottom(std::min(frame.bottom(), workArea.bottom()));
    frame.moveLeft(std::max(frame.left(), workArea.left()));
    frame.moveTop(std::max(frame.top(), workArea.top()));
    return frame & workArea;
}

QRect StripFrameRect(const QRect& workArea, int top, int viewHeight, QSize aroundView)
{
    const int left = workArea.left() + std::clamp(workArea.width() - kWantedStripWidth, 0, kRoomForLibrary);
    QRect frame = FitFrameToClient(workArea, {left, top}, {kNarrowestStripView, viewHeight}, aroundView);
    frame.setRight(workArea.right());
    return frame;
}

} // namespace tessaly
