#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// A picture is always centred across.
struct Placement {
    bool enlarge = true; ///< otherwise a picture that fits gets one dot for each pixel
    bool centerDown = true;
};

/// A picture that is ready to be drawn any number of times.
struct PrintImage {
    QSize size;    ///< of the picture itself
    QImage pixels; ///< no more than the device can show; null when the picture could not be decoded
};

/// Device pixels for each unit of the painter.
double DeviceScale(const QPainter& painter);

/// Decodes for an area of this size, on any thread. A failure has no message, and nobody is asked for a disk.
PrintImage PrepareImage(const CPicture& picture, QSize area, double deviceScale);

/// Both answer the rectangle that is covered, which is empty when there is nothing to draw.
QRect DrawPictureInRect(QPainter& painter, const PrintImage& image, const QRect& area,
                        Placement placement = {});
QRect DrawPictureInRect(QPainter& painter, const CPicture& picture, const QRect& area,
                        Placement placement = {});

} // namespace tessaly
