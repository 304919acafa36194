#include "shared/picture/bitmap_painter.h"

#include "shared/picture/transparency.h"

#include <QCache>
#include <QPaintEngine>
#include <QPainter>

namespace tessaly {

using imaging::Bitmap;

namespace {

constexpr int kTileSide = 256;
constexpr qsizetype kRememberedTileBytes = 48 << 20;
constexpr int kCrispFromZoom = 2;

/// A reduced piece of a bitmap. QImage's cache key changes whenever its pixels are opened for writing.
struct TileKey {
    qint64 pixels;
    std::optional<imaging::TransparentColor> transparentColor;
    QRect source;
    QSize size;

    bool operator==(const TileKey&) const = default;
};

size_t qHash(const TileKey& key, size_t seed)
{
    return qHashMulti(seed, key.pixels, key.source, key.size);
}

QImage Reduced(const Bitmap& bitmap, const QRect& source, QSize size)
{
    return PaintableImage(bitmap, source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ReducedTile(const Bitmap& bitmap, const QRect& source, QSize size)
{
    thread_local QCache<TileKey, QImage> tiles(kRememberedTileBytes);
    const TileKey key{bitmap.Image().cacheKey(), bitmap.transparentColor, source, size};
    if (const QImage* tile = tiles.object(key))
        return *tile;
    QImage tile = Reduced(bitmap, source, size);
    tiles.insert(key, new QImage(tile), tile.sizeInBytes());
    return tile;
}

/// Rounds the edges rather than the size, so that neighbours meet.
QRect Snapped(const QRectF& rect)
{
    return {QPoint(qRound(rect.left()), qRound(rect.top())),
            QPoint(qRound(rect.right()) - 1, qRound(rect.bottom()) - 1)};
}

/// The place in `to` of a part of `from`.
QRectF Mapped(const QRectF& part, const QRectF& from, const QRectF& to)
{
    const qreal across = to.width() / from.width();
    const qreal down = to.height() / from.height();
    return {to.x() + (part.x() - from.x()) * across, to.y() + (part.y() - from.y()) * down,
            part.width() * across, part.height() * down};
}

/// In device pixels.
QRect ExposedArea(const QPainter& painter)
{
    const QPaintEngine& engine = *painter.paintEngine();
    QRect area = engine.systemClip().boundingRect();
    if (area.isEmpty())
        area = QRect(0, 0, engine.paintDevice()->width(), engine.paintDevice()->height());
    if (painter.hasClipping())
        area &= painter.deviceTransform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return area;
}

void DrawOnDevice(QPainter& painter, const QRectF& pixels, const QImage& image)
{
    painter.drawImage(painter.deviceTransform().inverted().mapRect(pixels), image);
}

/// The tiles are fixed to the picture, so that a partial repaint gives the same pixels as a full one.
void PaintReduced(QPainter& painter, const Bitmap& bitmap, const QRect& source, const QRect& target,
                  const QRect& exposed)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPoint skipped = exposed.topLeft() - target.topLeft();
    for (int y = exposed.top() - skipped.y() % kTileSide; y <= exposed.bottom(); y += kTileSide) {
        for (int x = exposed.left() - skipped.x() % kTileSide; x <= exposed.right(); x += kTileSide) {
            const QRect tile = QRect(x, y, kTileSide, kTileSide) & target;
            const QRect part = Snapped(Mapped(tile, target, source));
            DrawOnDevice(painter, tile, ReducedTile(bitmap, part & source, tile.size()));
        }
    }
}

void PaintEnlarged(QPainter& painter, const Bitmap& bitmap, const QRect& source, const QRect& target,
                   const QRect& exposed)
{
    // At a small zoom, doubling some rows and not others looks worse than blending them.
    if (target.width() < qint64{source.width()} * kCrispFromZoom)
        painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != source.size());
    const QRect part = (Mapped(exposed, target, source).toAlignedRect() + QMargins(1, 1, 1, 1)) & source;
    DrawOnDevice(painter, Mapped(part, source, target), PaintableImage(bitmap, part));
}

/// For printers, where tiles would show their seams, and for turned or distorted pictures.
void PaintInOnePiece(QPainter& painter, const Bitmap& bitmap, const QRect& source, const QRectF& destination)
{
    const QTransform& toDevice = painter.deviceTransform();
    const QSizeF dots(toDevice.map(QLineF(destination.topLeft(), destination.topRight())).length(),
                      toDevice.map(QLineF(destination.topLeft(), destination.bottomLeft())).length());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(destination,
                      Reduced(bitmap, source, dots.toSize().expandedTo({1, 1}).boundedTo(source.size())));
}

bool PaintsUprightPixels(const QPainter& painter)
{
    const QTransform& toDevice = painter.deviceTransform();
    return painter.paintEngine()->type() == QPaintEngine::Raster && toDevice.type() <= QTransform::TxScale &&
           toDevice.m11() > 0 && toDevice.m22() > 0;
}

void PaintByBestMeans(QPainter& painter, const Bitmap& bitmap, const QRect& source, const QRectF& destination)
{
    if (!PaintsUprightPixels(painter))
        return PaintInOnePiece(painter, bitmap, source, destination);

    const QRect target = Snapped(painter.deviceTransform().mapRect(destination));
    const QRect exposed = target & ExposedArea(painter);
    if (target.isEmpty() || exposed.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (target.width() >= source.width() && target.height() >= source.height())
        PaintEnlarged(painter, bitmap, source, target, exposed);
    else if (target.width() <= source.width() && target.height() <= source.height())
        PaintReduced(painter, bitmap, source, target, exposed);
    else
        PaintInOnePiece(painter, bitmap, source, destination);
}

} // namespace

void PaintBitmap(QPainter& painter, const Bitmap& bitmap, const QRect& source, const QRectF& destination)
{
    const QRect present = source & bitmap.Image().rect();
    if (!painter.isActive() || present.isEmpty() || destination.isEmpty())
        return;
    painter.save();
    PaintByBestMeans(painter, bitmap, present, Mapped(present, source, destination));
    painter.restore();
}

} // namespace tessaly
