// Drawing a picture, and exchanging it with the clipboard.

#include "platform/imaging/depth.h"
#include "resources/strings/picture.h"
#include "shared/picture/bitmap_painter.h"
#include "shared/picture/imaging_error.h"
#include "shared/picture/picture.h"
#include "shared/picture/transparency.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace tessaly {

using imaging::Bitmap;

namespace {

constexpr int kTextInset = 4;

StringId WhyNotDrawn(PicStorage storage)
{
    if (storage == PicStorage::Bitmap)
        return ids::CannotDisplayImage;
    return storage == PicStorage::Empty ? ids::NoImage : ids::ImageDataInvalid;
}

/// Programs often put an alpha channel on the clipboard that they make no use of.
Bitmap ClipboardBitmap()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        throw imaging::Failure(imaging::Status::UnknownFormat);
    const Bitmap bitmap = Bitmap::FromImage(image);
    return bitmap.BitsPerPixel() == 32 && !UsesAlpha(bitmap) ? imaging::ConvertDepth(bitmap, 24) : bitmap;
}

} // namespace

QImage CPicture::ToImage() const
{
    const Bitmap bitmap = Pixels();
    return bitmap.transparentColor ? PaintableImage(bitmap, bitmap.Image().rect()) : bitmap.Image();
}

void CPicture::Draw(QPainter& painter, const QRect& rect) const
{
    // A message for each repaint would never let the user go.
    const MessageCapture silence;
    const Bitmap bitmap = Pixels();
    if (bitmap.IsNull()) {
        painter.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0), Qt::TextWordWrap,
                         LoadString(WhyNotDrawn(m_storage)));
        return;
    }
    PaintBitmap(painter, bitmap, {QPoint(), rect.size()}, rect);
}

void CPicture::Paint(QPainter& painter, const QRectF& destination, const QRect& source,
                     bool transparent) const
{
    const MessageCapture silence;
    Bitmap bitmap = Pixels();
    if (!transparent)
        bitmap.transparentColor.reset();
    PaintBitmap(painter, bitmap, source.isNull() ? bitmap.Image().rect() : source, destination);
}

void CPicture::PaintOnColor(QPainter& painter, const QRectF& destination, const QRect& source,
                            QColor color) const
{
    if (GetTransparentColor() || m_bitmap.BitsPerPixel() == 32)
        painter.fillRect(destination, color);
    Paint(painter, destination, source);
}

bool CPicture::CopyToClipboard()
{
    const QImage image = ToImage();
    Empty();
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
    return !image.isNull();
}

bool CPicture::PasteFromClipboard()
{
    Empty();
    if (Attempt([this] { Hold(ClipboardBitmap()); }))
        return true;
    ReportImagingError(m_lastResult, ids::ErrorReadingImage);
    return false;
}

} // namespace tessaly
