#include "shared/appearance/artwork.h"

#include "shared/support/art.h"

#include <QCache>
#include <QImageReader>
#include <QPainter>
#include <QtMath>

namespace tessaly {

namespace {

constexpr int kTextureScale = 2;
constexpr qsizetype kCacheBytes = qsizetype{48} << 20;

QImage ReadTexture(const QString& name, const QRect& piece, qreal pixelRatio)
{
    QImageReader reader(":/art/" + name + ".jpg", "jpeg");
    if (piece.isValid())
        reader.setClipRect({piece.topLeft() * kTextureScale, piece.size() * kTextureScale});
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.scaled(image.size() * (pixelRatio / kTextureScale), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

QImage RenderDrawing(const QString& name, const QRect& piece, qreal pixelRatio)
{
    const QImage image = ArtImage(name, {}, pixelRatio);
    return piece.isValid() ? image.copy({piece.topLeft() * pixelRatio, piece.size() * pixelRatio}) : image;
}

/// The last place at or before `position` where a copy begins.
qreal TileStart(int position, int origin, qreal length)
{
    return origin + std::floor((position - origin) / length) * length;
}

} // namespace

Artwork::Artwork(QString name, bool isTexture) : m_name(std::move(name)), m_isTexture(isTexture) {}

Artwork Artwork::Texture(const QString& name)
{
    return {"textures/" + name, true};
}

Artwork Artwork::Drawing(const QString& name)
{
    return {"appearance/" + name, false};
}

Artwork Artwork::Piece(const QRect& piece) const
{
    Artwork result = *this;
    result.m_piece = piece;
    return result;
}

QImage Artwork::Image(qreal pixelRatio) const
{
    static QCache<QString, QImage> cache(kCacheBytes);

    const QString key = m_name + QString::asprintf(" %d %d %d %d %g", m_piece.x(), m_piece.y(),
                                                   m_piece.width(), m_piece.height(), pixelRatio);
    if (const QImage* cached = cache.object(key))
        return *cached;

    QImage image =
        m_isTexture ? ReadTexture(m_name, m_piece, pixelRatio) : RenderDrawing(m_name, m_piece, pixelRatio);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(pixelRatio);
    cache.insert(key, new QImage(image), image.sizeInBytes());
    return image;
}

void Artwork::Draw(QPainter& painter, QPoint topLeft) const
{
    painter.drawImage(topLeft, Image(painter.device()->devicePixelRatio()));
}

void Artwork::Tile(QPainter& painter, const QRect& area, QPoint origin) const
{
    if (area.isEmpty())
        return;
    const QImage image = Image(painter.device()->devicePixelRatio());
    if (image.isNull())
        return;

    // Steps of whole device pixels leave no gaps at fractional scales.
    const QSizeF step = image.deviceIndependentSize();
    const QPointF first(TileStart(area.left(), origin.x(), step.width()),
                        TileStart(area.top(), origin.y(), step.height()));
    const int columns = qCeil((area.x() + area.width() - first.x()) / step.width());
    const int rows = qCeil((area.y() + area.height() - first.y()) / step.height());

    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            painter.drawImage(first + QPointF(column * step.width(), row * step.height()), image);
    }
    painter.restore();
}

} // namespace tessaly
