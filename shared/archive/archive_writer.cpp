#include "shared/archive/archive_writer.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "platform/sql/maintenance.h"
#include "resources/strings/album.h"
#include "resources/strings/archive.h"
#include "shared/database/album_set.h"
#include "shared/database/field_names.h"
#include "shared/database/pictures.h"
#include "shared/database/transactions.h"
#include "shared/picture/file_blocks.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QFileInfo>

namespace tessaly {
namespace {

void Require(bool succeeded)
{
    if (!succeeded)
        throw UserAbort();
}

struct ArchivedPicture {
    CPicInfo info;
    CPicture picture;
    CPicture thumbnail;
    CPicture sound;
};

CPicture ReadSound(const QString& path)
{
    CPicture sound;
    if (auto bytes = QFileInfo(path).isFile() ? ReadFileToGlobal(path) : std::nullopt)
        sound.Attach(std::move(*bytes), PicStorage::Lossless);
    return sound;
}

std::optional<ArchivedPicture> ReadPicture(LibraryDatabase& library, const QString& picId,
                                           ExternalFiles files)
{
    // One message for each bad picture would push the final count out of the queue.
    const MessageCapture silence;
    const CKVPicSet blobs(library);
    const auto info = CPicInfoSet(library).GetPicInfo(picId);
    auto picture = info ? blobs.ReadBlob(picId, BlobKind::Picture) : std::nullopt;
    if (!picture || picture->IsEmpty())
        return std::nullopt;

    const bool load = files == ExternalFiles::Load;
    if (load && picture->Storage() == PicStorage::Linked && !picture->LoadLinkedFile(/*keepCompressed=*/true))
        return std::nullopt;
    return ArchivedPicture{.info = *info,
                           .picture = std::move(*picture),
                           .thumbnail = blobs.ReadBlob(picId, BlobKind::Thumbnail).value_or(CPicture()),
                           .sound = load ? ReadSound(info->audioFile) : CPicture()};
}

bool WritePicture(LibraryDatabase& archive, const QString& albumId, const AlbumPicture& row,
                  const ArchivedPicture& read)
{
    CPicInfoSet infos(archive);
    const auto picId = infos.MakePictureId(row.picId);
    const auto write = [&](BlobKind kind, const CPicture& data) {
        return data.IsEmpty() || CKVPicSet(archive).WritePrepared(*picId, kind, data);
    };
    return picId && CAlbumPicSet(archive).AddPicture(albumId, *picId, row.orderKey) &&
           infos.PutPicInfo(*picId, read.info) && write(BlobKind::Picture, read.picture) &&
           write(BlobKind::Thumbnail, read.thumbnail) && write(BlobKind::Sound, read.sound);
}

/// With its field names. Answers the id that it has in the archive.
QString WriteAlbum(LibraryDatabase& library, CAlbumRecord album, LibraryDatabase& archive)
{
    CFieldNameMap names;
    Require(names.Load(library, album.id));
    std::vector<FieldName> ownNames;
    ownNames.reserve(kDataFields.size());
    for (const DataFieldId id : kDataFields)
        ownNames.push_back({id, names.GetFieldName(id)});

    CAlbumSet albums(archive);
    const auto name = albums.MakeUniqueName(album.name);
    Require(name.has_value());
    album.name = *name;
    Require(albums.AddAlbum(album) && names.Load(archive, album.id) && names.SetFieldNames(ownNames));
    return album.id;
}

} // namespace

QString RefusalOfArchivePath(const QString& libraryPath, const QString& path)
{
    return sql::BelongsToDatabase(libraryPath, path) ? FormatString(ids::ArchiveIsLibrary, {ShownPath(path)})
                                                     : QString();
}

void CopyArchiveTemplate(FileReplacement& target)
{
    QFile source(InstalledFile(LoadString(ids::ArchiveTemplateName)));
    if (!source.open(QIODevice::ReadOnly))
        throw FileError(source.fileName(), source.errorString());
    target.Fill(source.readAll());
}

ArchiveCounts WriteAlbumArchive(LibraryDatabase& library, const QString& albumId, LibraryDatabase& archive,
                                ExternalFiles files, const ArchiveProgress& progress)
{
    const auto album = CAlbumSet(library).QueryAlbum(albumId);
    const auto rows = album ? CAlbumPicSet(library).QueryAlbum(albumId) : std::nullopt;
    if (!rows || rows->empty()) {
        ReportMessage(ids::AlbumNotFound);
        throw UserAbort();
    }

    ArchiveCounts counts{.total = static_cast<int>(rows->size())};
    // Nobody else knows of the archive yet, so its lock may be held even while the user is asked for a disk.
    UpdateWithRetry(archive, [&] {
        const QString archivedId = WriteAlbum(library, *album, archive);
        int done = 0;
        Require(!progress || progress(done, counts.total));
        for (const AlbumPicture& row : *rows) {
            if (const auto read = ReadPicture(library, row.picId, files)) {
                Require(WritePicture(archive, archivedId, row, *read));
                ++counts.saved;
            }
            Require(!progress || progress(++done, counts.total));
        }
    });
    return counts;
}

ArchiveCounts SaveAlbumArchive(LibraryDatabase& library, const QString& albumId, const QString& path,
                               ExternalFiles files, const ArchiveProgress& progress)
{
    if (const QString refusal = RefusalOfArchivePath(library.Path(), path); !refusal.isEmpty())
        throw Error(refusal);

    FileReplacement archive(path, library.Path());
    CopyArchiveTemplate(archive);
    const ArchiveCounts counts =
        WriteAlbumArchive(library, albumId, *OpenDaoDatabase(archive.Path()), files, progress);
    archive.Commit();
    return counts;
}

} // namespace tessaly
