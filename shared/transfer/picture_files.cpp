#include "shared/transfer/picture_files.h"

#include "resources/strings/album.h"
#include "resources/strings/picture.h"
#include "resources/strings/transfer.h"
#include "shared/drives/disk_name.h"
#include "shared/drives/locate.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/format_table.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "shared/support/unique_files.h"

#include <QSet>
#include <QTemporaryDir>

namespace tessaly {
namespace {

using imaging::Format;

CPicInfo InfoOfFile(const QFileInfo& file)
{
    const QDateTime born = file.birthTime(); // not every file system knows it
    return {.dateCreated = born.isValid() ? born : file.lastModified(),
            .dateModified = file.lastModified(),
            .source = file.absoluteFilePath(),
            .sourceType = SourceType::File,
            .name = CutToLength(file.completeBaseName(), kMaxPictureNameLength)};
}

bool AddThumbnail(PreparedPicture& prepared, const CPicture& source)
{
    prepared.thumbnail = MakeThumbnail(source);
    return !prepared.thumbnail.IsEmpty();
}

/// A stored copy is read whole, and its thumbnail made of it; a link needs no more than its thumbnail.
bool ReadContents(PreparedPicture& prepared, const QString& path, const ImportOptions& options)
{
    if (options.storeCopy) {
        return prepared.picture.LoadFileKeepCompressed(path, true) &&
               (!options.storeThumbnail || AddThumbnail(prepared, prepared.picture));
    }
    if (options.storeThumbnail && (prepared.thumbnail = MakeThumbnailOfFile(path)).IsEmpty())
        return false;
    prepared.picture.SetLinkedFile({.path = path});
    return true;
}

/// Throws imaging::Failure.
PreparedPicture PrepareOrThrow(const QFileInfo& file, const ImportOptions& options)
{
    const QString path = file.absoluteFilePath();
    if (IsRefusedFormat(imaging::ReadFileInfoAt(path).format))
        throw imaging::Failure(imaging::Status::UnsupportedFormat);

    // The steps name the file in some of their messages and not in others.
    const MessageCapture silence;
    PreparedPicture prepared{.info = InfoOfFile(file)};
    if (!ReadContents(prepared, path, options))
        throw imaging::Failure(imaging::Status::ReadFailed);
    return prepared;
}

/// In a folder that only its owner can look into.
CreatedPath CreateOutgoingFile(const QString& name, Format format)
{
    static std::optional<QTemporaryDir> outbox;
    if (!outbox || !QFileInfo::exists(outbox->path())) // the system sweeps old temporary files away
        outbox.emplace(QDir::temp().filePath("tessaly-XXXXXX"));

    const QString base = name.trimmed().isEmpty() ? FormatString(ids::PictureNumber, {}).trimmed() : name;
    const QString fileName = base + '.' + GetSharedFileExtension(format).toLower();
    if (outbox->isValid())
        return CreateUniqueFile(outbox->path(), fileName);
    ReportMessageString(ids::FailedToCreateFile, ShownPath(fileName));
    return {.result = E_FAIL};
}

} // namespace

bool IsRefusedFormat(Format format)
{
    return format == Format::Gif || format == Format::TiffLzw || format == Format::TiffLzwCmyk ||
           format == Format::TiffLzwYCbCr;
}

void OfferDiskNames(const QStringList& paths)
{
    QSet<QString> folders;
    for (const QString& path : paths) {
        if (const QString folder = QFileInfo(path).path(); !folders.contains(folder)) {
            folders.insert(folder);
            GetVolumeLabelForPath(path);
        }
    }
}

std::optional<PreparedPicture> PreparePictureFile(const QString& path, const ImportOptions& options)
{
    try {
        return PrepareOrThrow(QFileInfo(path), options);
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus(), ids::ErrorReadingImage, path);
        return std::nullopt;
    }
}

std::optional<PreparedPicture> PrepareBitmap(const QImage& bitmap, bool storeThumbnail)
{
    const QDateTime now = QDateTime::currentDateTime();
    PreparedPicture prepared{
        .info = {.dateCreated = now, .dateModified = now, .sourceType = SourceType::Clipboard}};
    try {
        prepared.picture = CPicture(imaging::Bitmap::FromImage(bitmap));
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus(), ids::ImageDataInvalid);
        return std::nullopt;
    }
    if ((storeThumbnail && !AddThumbnail(prepared, prepared.picture)) ||
        !prepared.picture.PrepareForStorage())
        return std::nullopt;
    return prepared;
}

std::optional<QString> FileOfPicture(const CPicture& picture, const QString& name)
{
    if (const auto link = picture.GetLinkedFile()) {
        const LocatedFile located = LocatePictureFile(*link, AskUser::No);
        if (!located)
            ReportImagingError(imaging::Status::FileNotFound, ids::ErrorReadingImage, link->path);
        return located ? std::optional(located.file.path) : std::nullopt;
    }

    const Format format = picture.IsCompressedOrLinked() ? picture.GetFileFormat() : Format::Unknown;
    const CreatedPath file = CreateOutgoingFile(name, format == Format::Unknown ? Format::Bmp : format);
    const bool written =
        file && (format == Format::Unknown ? CPicture(picture).SaveFile(file.path, Format::Bmp)
                                           : WriteGlobalToFile(file.path, picture.Data()));
    return written ? std::optional(file.path) : std::nullopt;
}

} // namespace tessaly
