#pragma once

// Where the window goes when it is shrunk to a strip. `aroundView` is what the window, with its title and
// borders, has more than its view.

#include <QRect>

namespace tessaly {

/// The window for a view of this size: at `position` if it fits there, else moved and then cut to fit.
QRect FitFrameToClient(const QRect& workArea, QPoint position, QSize view, QSize aroundView);

/// The strip leaves room for the library window on its left, and reaches to the work area's right edge.
QRect StripFrameRect(const QRect& workArea, int top, int viewHeight, QSize aroundView);

} // namespace tessaly
