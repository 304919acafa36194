#include "printing/core/draw_picture.h"

#include "shared/drives/locate.h"
#include "shared/support/geometry.h"
#include "shared/support/messages.h"

#include <QPainter>

namespace tessaly {
namespace {

QSize Fitted(QSize picture, QSize area)
{
    return FitSizeInside(area, picture).expandedTo({1, 1});
}

} // namespace

double DeviceScale(const QPainter& painter)
{
    return painter.deviceTransform().map(QLineF(0, 0, 1, 0)).length();
}

PrintImage PrepareImage(const CPicture& picture, QSize area, double deviceScale)
{
    const MessageCapture silence;
    CPicture decoded = picture;
    if (const auto link = picture.GetLinkedFile()) {
        const LocatedFile located = LocatePictureFile(*link, AskUser::No);
        if (!located)
            return {};
        decoded.SetLinkedFile(located.file);
    }
    QSize size = decoded.GetDimensions();
    const QSize box = (area * deviceScale).expandedTo({1, 1});
    if (area.isEmpty() || (decoded.IsCompressedOrLinked() && !decoded.Decompress({.fitInside = box})))
        return {};

    QImage pixels = decoded.ToImage();
    if (pixels.isNull())
        return {};
    if (size.isEmpty())
        size = pixels.size();
    if (const QSize wanted = Fitted(size, box);
        wanted.width() < pixels.width() || wanted.height() < pixels.height())
        pixels = pixels.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Printers take a picture of one bit for a stencil in the pen's colour.
    if (pixels.depth() == 1)
        pixels.convertTo(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return {size, pixels};
}

QRect DrawPictureInRect(QPainter& painter, const PrintImage& image, const QRect& area, Placement placement)
{
    if (image.pixels.isNull() || area.isEmpty())
        return {};
    const bool keepsSize = !placement.enlarge && image.size.boundedTo(area.size()) == image.size;
    const QSize size = keepsSize ? image.size : Fitted(image.size, area.size());
    const QSize room = area.size() - size;
    const QRect covered(
        area.topLeft() + QPoint(room.width() / 2, placement.centerDown ? room.height() / 2 : 0), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(covered, image.pixels);
    painter.restore();
    return covered;
}

QRect DrawPictureInRect(QPainter& painter, const CPicture& picture, const QRect& area, Placement placement)
{
    return DrawPictureInRect(painter, PrepareImage(picture, area.size(), DeviceScale(painter)), area,
                             placement);
}

} // namespace tessaly
