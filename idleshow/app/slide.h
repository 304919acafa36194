#pragma once

#include <QImage>

class QPainter;

namespace tessaly {

/// An empty text is not shown and takes no room.
struct SaverCaption {
    QString name;
    QString notes;
};

/// A picture that is ready to be painted.
struct SaverSlide {
    QImage image;
    SaverCaption caption;
};

/// The surface that slides are made for. Lengths are in device-independent pixels.
struct SaverStage {
    QSize size;
    qreal devicePixelRatio = 1;
    int lineHeight = 0;

    int CaptionHeight(const SaverCaption& caption) const;
    /// What the caption leaves for the picture.
    QSize PictureArea(const SaverCaption& caption) const;
    /// In the middle, or as much higher as the caption needs.
    QRect PictureRect(const SaverSlide& slide) const;

    /// Covers the whole stage. The caption is set in the painter's font.
    void Paint(QPainter& painter, const SaverSlide& slide) const;
};

} // namespace tessaly
