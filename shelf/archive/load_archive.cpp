#include "shelf/archive/load_archive.h"

#include "platform/base/atomic_file.h"
#include "resources/strings/album.h"
#include "resources/strings/restore.h"
#include "shared/archive/archive_contents.h"
#include "shared/database/field_names.h"
#include "shared/database/pictures.h"
#include "shared/database/reporting.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "shared/support/unique_files.h"

#include <QFile>
#include <QRegularExpression>

namespace tessaly {
namespace {

/// An archive whose names can't be read still has its pictures.
std::vector<FieldName> ReadFieldNames(LibraryDatabase& archive, const QString& albumId)
{
    const MessageCapture silence;
    CFieldNameMap map;
    map.Load(archive, albumId);
    std::vector<FieldName> names;
    for (const DataFieldId field : kDataFields) {
        if (const QString name = map.GetFieldName(field); name != GetDBFieldName(field))
            names.push_back({field, name});
    }
    return names;
}

std::optional<CAlbumRecord> AddAlbum(CShelfDoc& doc, CAlbumRecord record)
{
    const auto name = CAlbumSet(doc.Database()).MakeUniqueName(record.name);
    if (!name)
        return std::nullopt;
    record.name = *name;
    record.shelfId = doc.CurrentShelfId();
    const CAlbumItem* album = doc.Albums().AddAlbum(std::move(record));
    return album ? std::optional(album->GetRecord()) : std::nullopt;
}

bool WriteFieldNames(LibraryDatabase& library, const QString& albumId, const std::vector<FieldName>& names)
{
    CFieldNameMap map;
    return map.Load(library, albumId) && map.SetFieldNames(names);
}

/// An archive may come from anywhere, and a longer id would be cut short on the clipboard and in drags.
bool IsPlainId(const QString& picId)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern("[A-Za-z0-9]{1,10}"));
    return plain.match(picId).hasMatch();
}

/// Brings the pictures of one album, with their thumbnails and sounds, from the archive into the library.
class PictureLoader {
public:
    PictureLoader(LibraryDatabase& archive, LibraryDatabase& library, const CAlbumRecord& album,
                  const PictureBatches& batches)
        : m_archive(archive), m_library(library), m_album(album), m_batches(batches)
    {
    }

    /// The sounds of pictures that were rolled back.
    ~PictureLoader()
    {
        for (const QString& path : std::as_const(m_uncommittedSounds))
            QFile::remove(path);
    }

    Q_DISABLE_COPY_MOVE(PictureLoader)

    int Loaded() const { return m_loaded; }

    /// Whether the pictures loaded since the last commit make a batch.
    bool IsBatchFull() const { return m_batchBytes >= m_batches.bytes; }
    void Committed() { m_batchBytes = 0; }

    /// Needs a transaction. A picture that can't be read is passed over; false is a failure to write.
    bool Load(const AlbumPicture& place)
    {
        auto read = ReadArchivedPicture(m_archive, place.picId);
        if (!read)
            return true;
        auto& [info, picture] = *read;
        m_batchBytes += picture.Data().size();
        if (m_batches.hasRoomFor && !m_batches.hasRoomFor(m_batchBytes)) {
            ReportMessage(ids::NoRoomToRestore);
            return false;
        }
        const QString sound = SaveSound(info);
        if (!sound.isEmpty())
            info.audioFile = sound;

        CPicInfoSet infos(m_library);
        CKVPicSet blobs(m_library);
        const auto id = infos.MakePictureId(IsPlainId(place.picId) ? place.picId : QString());
        if (!id || !infos.PutPicInfo(*id, info) || !blobs.WritePrepared(*id, BlobKind::Picture, picture))
            return false;
        // A thumbnail can be made again.
        blobs.WritePrepared(*id, BlobKind::Thumbnail, ReadBlob(place.picId, BlobKind::Thumbnail));
        m_library.AfterCommit([this, sound] {
            ++m_loaded;
            m_uncommittedSounds.removeOne(sound);
        });
        return CAlbumPicSet(m_library).AddPicture(m_album.id, *id, place.orderKey);
    }

private:
    /// Empty when damaged. The count of lost pictures says so once, where a message for each would crowd it
    /// out.
    CPicture ReadBlob(const QString& picId, BlobKind kind) const
    {
        const MessageCapture silence;
        return CKVPicSet(m_archive).ReadBlob(picId, kind).value_or(CPicture());
    }

    /// The new file; empty when there is no sound, or after a message.
    QString SaveSound(const CPicInfo& info)
    {
        const CPicture sound = ReadBlob(info.picId, BlobKind::Sound);
        if (sound.Data().isEmpty())
            return {};
        if (!m_soundFolder)
            m_soundFolder = CreateAlbumFolder(m_album.name);
        if (!*m_soundFolder)
            return {};

        const QString name = info.name.isEmpty() ? LoadString(ids::DefaultSoundName) : info.name;
        const CreatedPath file = CreateUniqueFile(m_soundFolder->path, name + ".wav");
        if (!file)
            return {};
        m_uncommittedSounds += file.path;
        return Reported([&] {
            WriteFileAtomically(file.path, sound.Data());
            return file.path;
        });
    }

    LibraryDatabase& m_archive;
    LibraryDatabase& m_library;
    const CAlbumRecord& m_album;
    const PictureBatches& m_batches;
    std::optional<CreatedPath> m_soundFolder;
    QStringList m_uncommittedSounds;
    int m_loaded = 0;
    qint64 m_batchBytes = 0;
};

} // namespace

LoadedAlbum LoadArchiveAlbum(LibraryDatabase& archive, CShelfDoc& doc, CDlgProgress& progress,
                             const PictureBatches& batches)
{
    if (!CanReadArchiveTables(archive))
        return {};
    // A query that fails has queued the database's message.
    const auto albums = CAlbumSet(archive).QueryShelf();
    if (albums && albums->empty())
        ReportMessage(ids::AlbumNotFound);
    const auto pictures =
        albums && !albums->empty() ? CAlbumPicSet(archive).QueryAlbum(albums->front().id) : std::nullopt;
    if (!pictures)
        return {};
    LoadedAlbum result{.archived = static_cast<int>(pictures->size())};
    if (!CanReadAnyPicture(archive, *pictures))
        return result;

    const CAlbumRecord& album = albums->front();
    progress.SetStatus(FormatString(ids::RestoreStatus, {album.name}));
    progress.SetRange(0, result.archived);
    result.record = AddAlbum(doc, ArchivedAlbumWithinLimits(album));
    if (!result.record ||
        !WriteFieldNames(doc.Database(), result.record->id, ReadFieldNames(archive, album.id)) ||
        progress.IsCancelled())
        return result;

    PictureLoader loader(archive, doc.Database(), *result.record, batches);
    const qsizetype done = RunInBatches(
        doc.Database(), result.archived,
        [&](qsizetype item) { return loader.Load((*pictures)[static_cast<std::size_t>(item)]); },
        [&](qsizetype, qsizetype end) {
            loader.Committed();
            progress.SetPos(static_cast<int>(end));
            return !progress.IsCancelled();
        },
        [&] { return loader.IsBatchFull(); });
    result.loaded = loader.Loaded();
    result.finished = done == result.archived;
    return result;
}

} // namespace tessaly
