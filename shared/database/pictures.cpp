#include "shared/database/pictures.h"

#include "shared/database/transactions.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

/// A thumbnail can be made again, so a damaged one is no reason to refuse its picture.
CPicture ReadThumbnailIfSound(LibraryDatabase& database, const QString& picId)
{
    const MessageCapture silence;
    return CKVPicSet(database).ReadBlob(picId, BlobKind::Thumbnail).value_or(CPicture());
}

bool DeleteData(LibraryDatabase& database, const QString& picId, Disposal disposal)
{
    database.Execute("DELETE FROM KV_PICINFO WHERE PICID = ?", picId);
    CKVPicSet blobs(database);
    return disposal == Disposal::DeleteWithFile ? blobs.DeletePictureBlobsAndFiles(picId)
                                                : blobs.DeletePictureBlobs(picId);
}

} // namespace

std::optional<QString> StorePicture(LibraryDatabase& database, const PreparedPicture& prepared)
{
    std::optional<QString> id;
    const auto store = [&] {
        CPicInfoSet infos(database);
        CKVPicSet blobs(database);
        id = infos.MakePictureId();
        return id && infos.PutPicInfo(*id, prepared.info) &&
               blobs.WritePrepared(*id, BlobKind::Picture, prepared.picture) &&
               blobs.WritePrepared(*id, BlobKind::Thumbnail, prepared.thumbnail);
    };
    return RunTransaction(database, store) ? id : std::nullopt;
}

std::optional<QString> CopyPicture(LibraryDatabase& source, const QString& picId, LibraryDatabase& target)
{
    // The data first: a picture that is deleted meanwhile then lacks its information, and isn't copied empty.
    const auto picture = CKVPicSet(source).ReadBlob(picId, BlobKind::Picture);
    if (!picture)
        return std::nullopt;
    const auto info = CPicInfoSet(source).GetPicInfo(picId);
    return info ? StorePicture(target, {*info, *picture, ReadThumbnailIfSound(source, picId)}) : std::nullopt;
}

std::optional<Removed> DiscardPicture(LibraryDatabase& database, const QString& albumId, const QString& picId,
                                      Disposal disposal)
{
    std::optional<Removed> removed;
    const auto discard = [&] {
        const auto move = disposal == Disposal::MoveToDeleted ? MoveToDeleted::Yes : MoveToDeleted::No;
        removed = CAlbumPicSet(database).RemovePicture(albumId, picId, move);
        return removed && (removed == Removed::StillHeld || DeleteData(database, picId, disposal));
    };
    return RunTransaction(database, discard) ? removed : std::nullopt;
}

} // namespace tessaly
