#pragma once

#include "slide/show/slide_doc.h"

#include <QFont>

class QPainter;

namespace tessaly {

/// Lays a picture and its captions out in a window, and draws the captions.
class SlidePainter {
public:
    explicit SlidePainter(DataFieldIds fields);

    int LineHeight() const { return m_lineHeight; }
    /// What the captions would need if none were empty.
    int BandHeight() const;
    QSize PictureArea(QSize window) const { return window - QSize(0, BandHeight()); }

    /// In the middle of the window, or as much higher as the captions need.
    QRect PlacePicture(QSize picture, QSize window) const;
    void DrawCaptions(QPainter& painter, const CPicInfo& info, int pictureBottom, int width) const;

private:
    DataFieldIds m_fields;
    QFont m_font;
    int m_lineHeight;
};

} // namespace tessaly
