#include "resources/strings/picture.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/imaging_error.h"
#include "shared/picture/picture.h"
#include "shared/picture/progress_end.h"
#include "shared/support/messages.h"

#include <QFileInfo>

namespace tessaly {

using imaging::Bitmap;

namespace {

/// Goes by the mode bits, which protect a file even from a user who has the right to ignore them.
bool RefuseReadOnly(const QString& path)
{
    const QFileInfo file(path);
    const bool readOnly = file.exists() && !file.permission(QFile::WriteOwner);
    if (readOnly)
        ReportMessage(ids::ImageFileReadOnly);
    return readOnly;
}

/// The contents of the file about to be replaced, when the picture came from it.
QByteArray MetadataSource(const QString& path, const QString& origin)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || target != QFileInfo(origin).canonicalFilePath())
        return {};
    const MessageCapture silence;
    return ReadFileToGlobal(target).value_or(QByteArray());
}

QByteArray EncodeWithOptions(Bitmap bitmap, const SaveOptions& options, QByteArrayView metadataSource = {},
                             const imaging::Progress& progress = {})
{
    // An unchanged colour keeps its palette index, since other entries may have the same RGB value.
    if (!options.transparentColor)
        bitmap.transparentColor.reset();
    else if (const QRgb color = QColor(*options.transparentColor).rgb(); color != bitmap.TransparentRgb())
        bitmap.transparentColor = imaging::TransparentColor{.color = color};

    return imaging::Encode(bitmap, {.format = options.format,
                                    .bitsPerPixel = options.bitsPerPixel,
                                    .factor = options.quality,
                                    .progressive = options.progressive,
                                    .interlaced = options.interlaced,
                                    .metadataSource = metadataSource,
                                    .progress = progress});
}

} // namespace

bool CPicture::StoreWithOptions(CPicture& target, const SaveOptions& options)
{
    QByteArray file;
    const bool stored =
        Decompress() && GetBitmap() && Attempt([&] { file = EncodeWithOptions(m_bitmap, options); });
    target.Attach(std::move(file), PicStorage::Jpeg);
    return stored;
}

bool CPicture::SaveFile(const QString& path, imaging::Format format, int bitsPerPixel, int quality)
{
    if (RefuseReadOnly(path) || !Decompress())
        return false;
    return SaveFileWithOptions(path, {.format = format,
                                      .bitsPerPixel = bitsPerPixel,
                                      .quality = quality,
                                      .transparentColor = GetTransparentColor()});
}

bool CPicture::SaveFileWithOptions(const QString& path, const SaveOptions& options,
                                   const imaging::Progress& progress)
{
    if (RefuseReadOnly(path) || !Decompress())
        return false;

    QByteArray file;
    const bool encoded =
        GetBitmap() && Attempt([&] {
            file = EncodeWithOptions(m_bitmap, options, MetadataSource(path, m_origin), progress);
        });
    if (!encoded)
        ReportImagingError(m_lastResult, ids::ErrorWritingImage, path);
    const bool saved = encoded && WriteGlobalToFile(path, file);
    if (encoded && !saved)
        m_lastResult = imaging::Status::WriteFailed;
    EndProgress(progress);
    return saved;
}

} // namespace tessaly
