// Writing the picture to its file, to a new one, or back into the album's database.

#include "resources/strings/retouch.h"
#include "retouch/document/pic_doc.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/pic_info_set.h"
#include "shared/database/stored_form.h"
#include "shared/database/transactions.h"
#include "shared/drives/locate.h"
#include "shared/picture/crc32.h"
#include "shared/picture/format_table.h"
#include "shared/support/background_work.h"
#include "shared/support/messages.h"

#include <QFileInfo>

namespace tessaly {
namespace {

using imaging::Format;

constexpr int kGrayDepth = 8;
constexpr int kDeepestPalette = 8;
constexpr int kAlphaDepth = 32;

bool SaveFailed()
{
    ReportMessage(ids::FailedToSaveDocument);
    return false;
}

bool IsWhereItWas(const LinkedFile& file)
{
    return file.serial == kAnyVolume || LocatePictureFile(file, AskUser::Yes).how == Located::AsStored;
}

/// The save dialog offers no PNG with alpha, so only Save can keep it.
bool CanRewriteFile(const SaveOptions& options)
{
    return CanSaveFormatDepth(options.format, options.bitsPerPixel) ||
           (options.format == Format::Png && options.bitsPerPixel == kAlphaDepth);
}

/// The album compacts pictures into formats that are not offered for files.
bool CanStoreAgain(const SaveOptions& options)
{
    switch (options.format) {
    case Format::Gif:
        return options.bitsPerPixel <= kDeepestPalette;
    case Format::TiffLzw:
        return true;
    default:
        return CanRewriteFile(options);
    }
}

bool ConvertForSaving(CPicture& picture, const CImageInfo& info)
{
    // At that depth a lossy format means shades of grey, which its coder makes.
    const int depth = info.options.bitsPerPixel;
    return (IsLossyFormat(info.options.format) && depth == kGrayDepth) ||
           picture.SetColorDepth(depth, info.conversion);
}

bool IsCompressedFile(const QString& path)
{
    try {
        return IsCompressed(imaging::ReadFileInfoAt(path));
    } catch (const imaging::Failure&) {
        return true; // some formats are only written
    }
}

/// Only a picture that was loaded from a file follows its changes with its date.
bool UpdateDateModified(LibraryDatabase& database, const PictureOrigin& origin)
{
    CPicInfoSet infos(database);
    auto info = infos.GetPicInfo(origin.picId);
    if (!info || info->sourceType != SourceType::File)
        return !info.failed;
    const QDateTime written = origin.IsFromFile() ? QFileInfo(origin.file.path).lastModified() : QDateTime();
    info->dateModified = written.isValid() ? written : QDateTime::currentDateTime();
    return infos.PutPicInfo(origin.picId, *info);
}

/// Once the album has taken the picture in, or deleted it, it no longer shows what the file holds.
bool IsStillLinked(LibraryDatabase& database, const QString& picId)
{
    const auto stored = CKVPicSet(database).ReadBlob(picId, BlobKind::Picture);
    return stored && stored->GetLinkedFile();
}

quint32 StoredChecksum(const CKVPicSet& blobs, const QString& picId, BlobKind kind)
{
    return Crc32(blobs.ReadBlob(picId, kind).value_or(CPicture()).Data());
}

} // namespace

bool CPicDoc::CanSaveInPlace() const
{
    if (m_saveAsOnly || Info().hasMorePictures)
        return false;
    if (!m_origin.IsFromFile())
        return m_origin.IsFromDatabase() && CanStoreAgain(Info().options);
    return CanRewriteFile(Info().options) && IsWhereItWas(m_origin.file) &&
           QFileInfo(m_origin.file.path).permission(QFile::WriteOwner);
}

/// Answers the picture at the depth of the file.
std::optional<CPicture> CPicDoc::SaveToFile(const QString& path, const CImageInfo& info)
{
    CPicture picture = Picture();
    const bool saved = RunLongWork([&](const imaging::Progress& progress) {
        return ConvertForSaving(picture, info) && picture.SaveFileWithOptions(path, info.options, progress);
    });
    return saved ? std::optional(picture) : std::nullopt;
}

std::optional<CPicture> CPicDoc::SaveToOwnFile()
{
    return IsWhereItWas(m_origin.file) ? SaveToFile(m_origin.file.path, Info()) : std::nullopt;
}

/// Also fails when the picture has been deleted or made a link meanwhile: no album would show what was saved.
std::optional<CPicture> CPicDoc::EncodeForDatabase()
{
    const auto stored = CKVPicSet(*m_database).ReadBlob(m_origin.picId, BlobKind::Picture);
    CPicture picture = Picture();
    const bool encoded = stored && !stored->IsEmpty() && !stored->GetLinkedFile() &&
                         RunInBackground([&] { return EncodeAsBefore(*stored, picture); });
    return encoded ? std::optional(picture) : std::nullopt;
}

bool CPicDoc::SaveToDatabase()
{
    const QString& picId = m_origin.picId;
    const bool linked = m_origin.IsFromFile();
    if (linked && !IsStillLinked(*m_database, picId))
        return false;
    const auto saved = linked ? SaveToOwnFile() : EncodeForDatabase();
    if (!saved)
        return false;

    CKVPicSet blobs(*m_database);
    const bool hasThumbnail = blobs.OpenBlob(picId, BlobKind::Thumbnail);
    CPicture thumbnail;
    if (hasThumbnail)
        RunInBackground([&] { return !(thumbnail = MakeThumbnail(linked ? *saved : Picture())).IsEmpty(); });

    const bool committed = RunTransaction(*m_database, [&] {
        return (linked || (blobs.OpenBlob(picId, BlobKind::Picture) &&
                           blobs.WritePrepared(picId, BlobKind::Picture, *saved))) &&
               (!hasThumbnail || blobs.WritePrepared(picId, BlobKind::Thumbnail, thumbnail)) &&
               UpdateDateModified(*m_database, m_origin);
    });
    if (committed) {
        const quint32 pictureCrc = StoredChecksum(blobs, picId, BlobKind::Picture);
        const quint32 thumbnailCrc = StoredChecksum(blobs, picId, BlobKind::Thumbnail);
        m_controller.Notify(AlbumNotification::PictureSaved, picId, {}, static_cast<int>(pictureCrc),
                            static_cast<int>(thumbnailCrc));
        emit SavedToDatabase(picId, pictureCrc, thumbnailCrc);
    }
    return committed;
}

bool CPicDoc::Save()
{
    if (!m_modified && IsLossyFormat(Info().options.format))
        return true; // compressing it again would only lose detail
    if (!(m_origin.IsFromDatabase() ? SaveToDatabase() : SaveToOwnFile().has_value()))
        return SaveFailed();
    Reload(ViewZoom::Keep); // to show what the compression has left
    return true;
}

bool CPicDoc::SaveAs(const QString& path, const SaveOptions& options, const DepthConversion& conversion)
{
    const QFileInfo file(path);
    const PictureOrigin origin{.file = {.path = file.absoluteFilePath()}};
    CImageInfo info{.name = file.fileName(), .options = options, .conversion = conversion};
    if (options.bitsPerPixel == 0)
        info.options.bitsPerPixel = Picture().GetBitsPerPixel();
    const auto saved = SaveToFile(origin.file.path, info);
    if (!saved)
        return SaveFailed();

    info.fileSize = file.size();
    info.compressed = IsCompressedFile(path);
    const bool overOwnFile = origin.file.path == m_origin.file.path;
    Adopt(DescribedPicture{*saved, info}, origin, ViewZoom::Keep);
    if (overOwnFile)
        Reload(ViewZoom::Keep);
    return true;
}

} // namespace tessaly
