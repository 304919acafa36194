#include "plugins/netpublish/picture_frame.h"

#include "platform/imaging/dib.h"
#include "plugins/framework/dib_toolbox.h"
#include "plugins/framework/host_calls.h"
#include "shared/picture/dib_header.h"
#include "shared/support/art.h"

#include <QPainter>

namespace tessaly {
namespace {

constexpr int kPlainMargin = 12;
constexpr int kWideMargin = 16;
constexpr int kPhotoCornersInset = 4;
constexpr int kFramedDepth = 24;
constexpr QRgb kWhite = qRgb(255, 255, 255);

struct Corner {
    const char* art;
    Qt::Corner corner;
};

constexpr Corner kPhotoCorners[] = {{"netpublish/corner-photo-top-left", Qt::TopLeftCorner},
                                    {"netpublish/corner-photo-top-right", Qt::TopRightCorner},
                                    {"netpublish/corner-photo-bottom-left", Qt::BottomLeftCorner},
                                    {"netpublish/corner-photo-bottom-right", Qt::BottomRightCorner}};
constexpr Corner kPins[] = {{"netpublish/corner-pin-left", Qt::TopLeftCorner},
                            {"netpublish/corner-pin-right", Qt::TopRightCorner}};

std::span<const Corner> CornersOf(FrameKind kind)
{
    if (kind == FrameKind::PhotoCorners)
        return kPhotoCorners;
    if (kind == FrameKind::Pinned)
        return kPins;
    return {};
}

/// The source's pixels, with its transparent colour made white.
QImage SourceImage(IPIPicture& source)
{
    const auto transparent = Reported(source, source.GetTransparentColor());
    const auto dib = Reported(source, source.GetDIB());
    if (!transparent || !dib)
        return {};
    QImage image;
    try {
        image = imaging::FromPackedDib(dib.value).Image().copy();
    } catch (const imaging::Failure&) {
        return {};
    }
    if (!transparent.value)
        return image;
    const QRgb hidden = *transparent.value | 0xFF000000;
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        QList<QRgb> table = image.colorTable();
        std::ranges::replace(table, hidden, kWhite);
        image.setColorTable(table);
        return image;
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(row, row + image.width(), hidden, kWhite);
    }
    return image;
}

void DrawCorners(QPainter& painter, FrameKind kind, QSize canvas)
{
    for (const Corner& corner : CornersOf(kind)) {
        const QImage piece = ArtImage(corner.art);
        if (piece.isNull())
            continue;
        const bool right = corner.corner == Qt::TopRightCorner || corner.corner == Qt::BottomRightCorner;
        const bool bottom = corner.corner == Qt::BottomLeftCorner || corner.corner == Qt::BottomRightCorner;
        painter.drawImage(
            QPoint(right ? canvas.width() - piece.width() : 0, bottom ? canvas.height() - piece.height() : 0),
            piece);
    }
}

/// The canvas as a bottom-up DIB of blue, green and red bytes.
QByteArray ToDib(const QImage& canvas)
{
    QByteArray dib = AllocDib(canvas.width(), canvas.height(), kFramedDepth);
    char* bits = DibBits(dib);
    if (!bits)
        return {};
    const QImage rows = canvas.convertToFormat(QImage::Format_BGR888);
    const qint64 rowSize = DibRowSize(rows.width(), kFramedDepth);
    for (int y = 0; y < rows.height(); ++y)
        std::memcpy(bits + (rows.height() - 1 - y) * rowSize, rows.constScanLine(y),
                    static_cast<std::size_t>(rows.width()) * 3);
    return dib;
}

} // namespace

int FrameMargin(FrameKind kind)
{
    switch (kind) {
    case FrameKind::Plain:
        return kPlainMargin;
    case FrameKind::PhotoCorners:
    case FrameKind::Pinned:
        return kWideMargin;
    case FrameKind::None:
        break;
    }
    return 0;
}

bool AddPictureFrame(IPIPicture& source, IPIPicture& target, FrameKind kind)
{
    const int margin = FrameMargin(kind);
    if (margin == 0)
        return false;
    const QImage picture = SourceImage(source);
    if (picture.isNull())
        return false;

    QImage canvas(picture.width() + 2 * margin, picture.height() + 2 * margin, QImage::Format_RGB32);
    if (canvas.isNull())
        return false;
    canvas.fill(kWhite);
    {
        QPainter painter(&canvas);
        const int inset = kind == FrameKind::PhotoCorners ? kPhotoCornersInset : 0;
        painter.setPen(Qt::black);
        painter.drawRect(inset, inset, canvas.width() - 2 * inset - 1, canvas.height() - 2 * inset - 1);
        DrawCorners(painter, kind, canvas.size());
        painter.drawImage(QPoint(margin, margin), picture);
    }
    const QByteArray dib = ToDib(canvas);
    return !dib.isEmpty() && Succeeded(Reported(target, target.SetDIB(dib)));
}

} // namespace tessaly
