// Adding, changing and removing pictures for a plug-in.

#include "album/operations/delete_pictures.h"
#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "resources/strings/picture.h"
#include "shared/database/reporting.h"
#include "shared/database/transactions.h"
#include "shared/picture/imaging_error.h"
#include "shared/plugin/pi_picture.h"

#include <QDeadlineTimer>

namespace tessaly {
namespace {

/// Files are read for this long before they are stored, which bounds the memory that they take.
constexpr std::chrono::milliseconds kReadingTime{200};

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

/// A null date is taken from `defaults`.
std::optional<PreparedPicture> Prepare(const CPicture& picture, const PIPictureInfo& info,
                                       const PIPictureInfo& defaults)
{
    PreparedPicture prepared{.info = Updated({}, kInfoParts, info), .picture = picture};
    if (info.dateModified.isNull())
        prepared.info.dateModified = defaults.dateModified;
    if (info.dateCreated.isNull())
        prepared.info.dateCreated = defaults.dateCreated;
    if (picture.IsEmpty() || !PrepareForStorage({}, prepared.picture))
        return std::nullopt;
    return prepared;
}

std::optional<PreparedPicture> PrepareFile(const PIPictureFile& file, IPlugInAlbum::Storage storage,
                                           const PIAddOptions& options)
{
    const bool stores = storage == IPlugInAlbum::Storage::Database;
    if (file.path.isEmpty() || ((stores || options.storeThumbnail) && !CheckPictureFile(file.path)))
        return std::nullopt;

    const QFileInfo status(file.path);
    CPicture picture;
    if (stores)
        picture.LoadFileKeepCompressed(file.path, true);
    else
        picture.SetLinkedFile({.path = status.absoluteFilePath()});
    return Prepare(picture, file.info, DatesOfFile(status));
}

Answer<PIAlbumItemPtr> OnlyItem(const std::vector<PIAlbumItemPtr>& items)
{
    return items.front() ? Answer<PIAlbumItemPtr>(items.front()) : E_FAIL;
}

} // namespace

Answer<PIAlbumItemPtr> CPlugInAlbum::AddPicture(IPIPicture& picture, const PIPictureInfo& info,
                                                const PIAddOptions& options)
{
    return FromAlbum<PIAlbumItemPtr>([&]() -> Answer<PIAlbumItemPtr> {
        if (!m_album->CheckWritable())
            return E_ACCESSDENIED;
        const QDateTime now = QDateTime::currentDateTime();
        const PIPictureInfo dates{.dateModified = now, .dateCreated = now};
        return OnlyItem(AddPrepared({Prepare(CPIPicture::ContentsOf(&picture), info, dates)}, options));
    });
}

Answer<PIAlbumItemPtr> CPlugInAlbum::AddPictureFile(const QString& path, Storage storage,
                                                    const PIPictureInfo& info, const PIAddOptions& options)
{
    return FromAlbum<PIAlbumItemPtr>([&]() -> Answer<PIAlbumItemPtr> {
        if (path.isEmpty())
            return E_INVALIDARG;
        if (!m_album->CheckWritable())
            return E_ACCESSDENIED;
        return OnlyItem(AddPrepared({PrepareFile({path, info}, storage, options)}, options));
    });
}

Answer<std::vector<PIAlbumItemPtr>> CPlugInAlbum::AddPictureFiles(const std::vector<PIPictureFile>& files,
                                                                  Storage storage,
                                                                  const PIAddOptions& options)
{
    return FromAlbum<std::vector<PIAlbumItemPtr>>([&]() -> Answer<std::vector<PIAlbumItemPtr>> {
        if (!m_album->CheckWritable())
            return E_ACCESSDENIED;
        std::vector<PIAlbumItemPtr> items;
        for (auto file = files.begin(); file != files.end();) {
            std::vector<std::optional<PreparedPicture>> batch;
            const QDeadlineTimer deadline(kReadingTime);
            do
                batch.push_back(Reported([&] { return PrepareFile(*file, storage, options); }));
            while (++file != files.end() && !deadline.hasExpired());
            std::ranges::copy(AddPrepared(batch, options), std::back_inserter(items));
        }
        return items;
    });
}

std::vector<PIAlbumItemPtr>
CPlugInAlbum::AddPrepared(const std::vector<std::optional<PreparedPicture>>& pictures,
                          const PIAddOptions& options)
{
    const auto store = [&](qsizetype index) {
        return pictures[index] ? StorePicture(m_doc.Database(), *pictures[index]) : std::nullopt;
    };
    const QStringList picIds = m_doc.AddPictures(std::ssize(pictures), store,
                                                 options.before ? options.before->GetID().value : QString());

    std::vector<PIAlbumItemPtr> items(pictures.size());
    for (qsizetype index = 0; index < picIds.size(); ++index) {
        if (picIds[index].isEmpty())
            continue;
        if (options.storeThumbnail)
            m_album->thumbnails.Add(picIds[index], pictures[index]->picture);
        items[index] = std::make_shared<CPIAlbumItem>(m_album, picIds[index]);
    }
    return items;
}

Answer<int> CPlugInAlbum::RemovePictures(const std::vector<PIAlbumItemPtr>& items, Removal removal)
{
    return FromAlbum<int>([&]() -> Answer<int> {
        if (!m_album->CheckWritable())
            return E_ACCESSDENIED;
        QStringList picIds;
        for (const PIAlbumItemPtr& item : items) {
            if (const QString picId = item->GetID().value; m_doc.Pictures().Contains(picId))
                picIds << picId;
        }
        const bool moves = removal == Removal::ToDeletedAlbum && !m_doc.IsDeletedPictures();
        const qsizetype removed =
            m_doc.RemovePictures(picIds, moves ? Disposal::MoveToDeleted : Disposal::Delete);
        return {static_cast<int>(removed), removed == picIds.size() ? S_OK : E_FAIL};
    });
}

Result CPlugInAlbum::RemovePicture(IPIAlbumItem& item, Removal removal, Notify notify, FileChoice& fileChoice)
{
    return OnItem(item, [&](const QString& picId) {
        if (!m_album->CheckWritable())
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
        const auto report = notify == Notify::Yes ? CAlbumDoc::Report::One : CAlbumDoc::Report::None;
        return m_doc.RemovePicture(picId, disposal, report) ? S_OK : E_FAIL;
    });
}

Result CPlugInAlbum::UpdatePicture(IPIAlbumItem& item, PIUpdateMask mask, IPIPicture* picture,
                                   const PIPictureInfo& info)
{
    return OnItem(item, [&](const QString& picId) {
        // The user's protection of the album holds for plug-ins that forget to ask.
        if (!m_album->CheckWritable())
            return E_ACCESSDENIED;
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
