// Adding, changing and removing pictures for a plug-in.

#include "album/operations/delete_pictures.h"
#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "resources/strings/picture.h"
#include "shared/database/transactions.h"
#include "shared/picture/imaging_error.h"
#include "shared/plugin/pi_picture.h"

namespace tessaly {
namespace {

constexpr PIUpdateMask kInfoParts = PIUpdate::Name | PIUpdate::Description | PIUpdate::DateCreated |
                                    PIUpdate::Source | PIUpdate::SourceType | PIUpdate::DateModified;

CPicInfo Updated(CPicInfo record, PIUpdateMask mask, const PIPictureInfo& info)
{
    if (mask & PIUpdate::Name)
        record.name = info.name;
    if (mask & PIUpdate::Description)
        record.description = info.description;
    if (mask & PIUpdate::DateCreated)
        record.dateCreated = info.dateCreated;
    if (mask & PIUpdate::Source)
        record.source = info.source;
    if (mask & PIUpdate::SourceType)
        record.sourceType = static_cast<SourceType>(info.sourceType);
    if (mask & PIUpdate::DateModified)
        record.dateModified = info.dateModified;
    return record;
}

PIPictureInfo DatesOfFile(const QFileInfo& file)
{
    const QDateTime born = file.birthTime(); // not every file system knows it
    return {.dateModified = file.lastModified(), .dateCreated = born.isValid() ? born : file.lastModified()};
}

/// Looks at the header only.
bool CheckPictureFile(const QString& path)
{
    try {
        imaging::ReadFileInfoAt(path);
        return true;
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus(), ids::ErrorReadingImage, path);
        return false;
    }
}

} // namespace

Answer<PIAlbumItemPtr> CPlugInAlbum::AddPicture(IPIPicture& picture, const PIPictureInfo& info,
                                                const PIAddOptions& options)
{
    return FromAlbum<PIAlbumItemPtr>([&]() -> Answer<PIAlbumItemPtr> {
        if (!m_doc.CheckWritable())
            return E_ACCESSDENIED;
        const QDateTime now = QDateTime::currentDateTime();
        return AddPictureWorker(CPIPicture::ContentsOf(&picture), info,
                                {.dateModified = now, .dateCreated = now}, options);
    });
}

Answer<PIAlbumItemPtr> CPlugInAlbum::AddPictureFile(const QString& path, Storage storage,
                                                    const PIPictureInfo& info, const PIAddOptions& options)
{
    return FromAlbum<PIAlbumItemPtr>([&]() -> Answer<PIAlbumItemPtr> {
        if (path.isEmpty())
            return E_INVALIDARG;
        if (!m_doc.CheckWritable())
            return E_ACCESSDENIED;

        if ((storage == Storage::Database || options.storeThumbnail) && !CheckPictureFile(path))
            return E_FAIL;

        const QFileInfo file(path);
        CPicture picture;
        if (storage == Storage::Database)
            picture.LoadFileKeepCompressed(path, true);
        else
            picture.SetLinkedFile({.path = file.absoluteFilePath()});
        return AddPictureWorker(picture, info, DatesOfFile(file), options);
    });
}

Answer<PIAlbumItemPtr> CPlugInAlbum::AddPictureWorker(const CPicture& picture, const PIPictureInfo& info,
                                                      const PIPictureInfo& defaults,
                                                      const PIAddOptions& options)
{
    PreparedPicture prepared{.info = Updated({}, kInfoParts, info), .picture = picture};
    if (info.dateModified.isNull())
        prepared.info.dateModified = defaults.dateModified;
    if (info.dateCreated.isNull())
        prepared.info.dateCreated = defaults.dateCreated;
    if (picture.IsEmpty() || !PrepareForStorage({}, prepared.picture))
        return E_FAIL;

    const auto picId = m_doc.AddPicture(prepared, options.before ? options.before->GetID().value : QString());
    if (!picId)
        return E_FAIL;
    if (options.storeThumbnail)
        m_album->thumbnails.Add(*picId, picture);
    return PIAlbumItemPtr(std::make_shared<CPIAlbumItem>(m_album, *picId));
}

// The document tells the library of every picture that goes to Deleted Pictures, asked to or not.
Result CPlugInAlbum::RemovePicture(IPIAlbumItem& item, Removal removal, Notify, FileChoice& fileChoice)
{
    return OnItem(item, [&](const QString& picId) {
        if (!m_doc.CheckWritable())
            return E_ACCESSDENIED;

        Disposal disposal = Disposal::MoveToDeleted;
        if (removal == Removal::Final || m_doc.IsDeletedPictures()) {
            if (static_cast<int>(fileChoice) < 0) {
                const auto answer = AskFinalRemoval(m_doc, picId, m_window);
                if (!answer)
                    return E_ABORT;
                fileChoice = *answer == Disposal::DeleteWithFile ? FileChoice::Delete : FileChoice::Keep;
            }
            disposal = fileChoice == FileChoice::Delete ? Disposal::DeleteWithFile : Disposal::Delete;
        }
        return m_doc.RemovePictures({picId}, disposal) == 1 ? S_OK : E_FAIL;
    });
}

Result CPlugInAlbum::UpdatePicture(IPIAlbumItem& item, PIUpdateMask mask, IPIPicture* picture,
                                   const PIPictureInfo& info)
{
    return OnItem(item, [&](const QString& picId) {
        const bool replaces = picture && mask.testFlag(PIUpdate::Picture);
        const CPicture contents = replaces ? CPIPicture::ContentsOf(picture) : CPicture();
        // Written as it is, an empty picture would delete the stored one.
        return replaces && contents.IsEmpty() ? E_FAIL : ChangePicture(picId, mask, contents, info);
    });
}

Result CPlugInAlbum::ChangePicture(const QString& picId, PIUpdateMask mask, CPicture picture,
                                   const PIPictureInfo& info)
{
    m_album->thumbnails.FinishPicture(picId);
    CKVPicSet blobs(m_doc.Database());
    CPicInfoSet infos(m_doc.Database());
    const bool hasThumbnail = blobs.OpenBlob(picId, BlobKind::Thumbnail);
    const bool replaces = !picture.IsEmpty();
    const CPicture thumbnail = hasThumbnail ? MakeThumbnail(picture) : CPicture();
    if (replaces && !PrepareForStorage({}, picture))
        return E_FAIL;

    const auto writePicture = [&] {
        return blobs.WritePrepared(picId, BlobKind::Picture, picture) &&
               blobs.WritePrepared(picId, BlobKind::Thumbnail, thumbnail);
    };
    const auto writeInfo = [&] {
        const auto record = infos.GetPicInfo(picId);
        return record && infos.PutPicInfo(picId, Updated(*record, mask, info));
    };
    if (!RunTransaction(m_doc.Database(), [&] {
            return (!replaces || writePicture()) && (!(mask & kInfoParts) || writeInfo());
        }))
        return E_FAIL;
    m_doc.RefreshPicture(picId);

    // For a link, a new date of modification means that the file has changed.
    if (!replaces && hasThumbnail && (mask & (PIUpdate::Picture | PIUpdate::DateModified))) {
        if (const auto link = blobs.ReadLink(picId)) {
            picture.SetLinkedFile(*link);
            m_album->thumbnails.Add(picId, picture);
        }
    }
    return S_OK;
}

} // namespace tessaly
