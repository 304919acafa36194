#pragma once

// The pictures behind the painters of this folder, kept at the resolution of the device they are drawn on.
// For the main thread only. A picture that cannot be loaded is left out of the drawing.

#include <QImage>
#include <QRect>
#include <QString>

class QPainter;

namespace tessaly {

/// Names a picture, or a piece of one. Pieces are measured in device-independent pixels.
class Artwork {
public:
    /// A material from art/textures, rendered when the program was built.
    static Artwork Texture(const QString& name);
    /// A drawing from art/appearance.
    static Artwork Drawing(const QString& name);

    /// Only the piece is decoded and kept.
    Artwork Piece(const QRect& piece) const;

    QImage Image(qreal pixelRatio) const;

    void Draw(QPainter& painter, QPoint topLeft) const;

    /// Repeats the picture over `area`, with the corner of one copy at `origin`.
    void Tile(QPainter& painter, const QRect& area, QPoint origin = {}) const;

private:
    Artwork(QString name, bool isTexture);

    QString m_name;
    bool m_isTexture;
    QRect m_piece;
};

} // namespace tessaly
