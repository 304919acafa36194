#include "shelf/document/album_pictures.h"

#include "shared/database/transactions.h"

namespace tessaly {
namespace {

/// Beyond this, one reload is less work for the album than taking the pictures one by one.
constexpr qsizetype kMostPicturesAnnounced = 20;

void Announce(const CAlbumItem& album, const QStringList& picIds)
{
    if (picIds.size() > kMostPicturesAnnounced) {
        album.Notify(AlbumNotification::Reload);
        return;
    }
    for (const QString& picId : picIds)
        album.Notify(AlbumNotification::PictureAdded, picId);
}

/// The album's program may take a picture out while a long deletion runs.
bool HasLeft(LibraryDatabase& database, const QString& albumId, const QString& picId)
{
    const auto row = CAlbumPicSet(database).QueryPicture(albumId, picId);
    return !row && !row.failed;
}

qsizetype RunForPictures(LibraryDatabase& database, qsizetype count,
                         const std::function<bool(qsizetype)>& step, const PictureProgress& progress)
{
    const auto goOn = [&](qsizetype, qsizetype done) { return !progress || progress(done); };
    return goOn(0, 0) ? RunInBatches(database, count, step, goOn) : 0;
}

} // namespace

QStringList AddPicturesToAlbum(LibraryDatabase& database, const CAlbumItem& album, qsizetype count,
                               const PictureWriter& write, const PictureProgress& progress)
{
    QStringList added;
    const auto add = [&](qsizetype index) {
        const auto picId = write(index);
        if (!picId)
            return false;
        database.AfterCommit([&added, picId] { added << *picId; });
        return CAlbumPicSet(database).AppendPicture(album.Id(), *picId).has_value();
    };
    RunForPictures(database, count, add, progress);
    Announce(album, added);
    return added;
}

QStringList CopyPicturesToAlbum(LibraryDatabase& database, const QStringList& picIds, const CAlbumItem& album,
                                const PictureProgress& progress)
{
    const auto copy = [&](qsizetype index) { return CopyPicture(database, picIds[index], database); };
    return AddPicturesToAlbum(database, album, picIds.size(), copy, progress);
}

std::optional<QStringList> ListAlbumPictures(LibraryDatabase& database, const QString& albumId)
{
    const auto pictures = CAlbumPicSet(database).QueryAlbum(albumId);
    if (!pictures)
        return std::nullopt;
    QStringList picIds;
    std::ranges::transform(*pictures, std::back_inserter(picIds), &AlbumPicture::picId);
    return picIds;
}

RemovedPictures RemoveAlbumPictures(LibraryDatabase& database, const QString& albumId,
                                    const QStringList& picIds, Disposal disposal,
                                    const PictureProgress& progress)
{
    RemovedPictures removed;
    const auto remove = [&](qsizetype index) {
        const auto fate = DiscardPicture(database, albumId, picIds[index], disposal);
        if (fate == Removed::Orphaned)
            database.AfterCommit([&, index] { removed.deleted << picIds[index]; });
        return fate || HasLeft(database, albumId, picIds[index]);
    };
    removed.count = RunForPictures(database, picIds.size(), remove, progress);
    return removed;
}

} // namespace tessaly
