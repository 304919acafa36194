#pragma once

// Putting pictures into an album of the library, and taking them out. The work is committed in batches, each
// picture wholly or not at all, and the album's program is told afterwards. None of it looks at the
// read-only flag. A failure queues its message.

#include "shared/database/pictures.h"
#include "shelf/document/album_item.h"

namespace tessaly {

/// Gets the number of pictures done so far, with no lock held, and answers whether to go on.
using PictureProgress = std::function<bool(qsizetype done)>;

/// Writes the information and data of one picture, inside its transaction, and answers its id: see
/// StorePicture and CopyPicture.
using PictureWriter = std::function<std::optional<QString>(qsizetype index)>;

/// Appends `count` pictures, up to the first that fails. Answers the ids of those that are committed.
QStringList AddPicturesToAlbum(LibraryDatabase& database, const CAlbumItem& album, qsizetype count,
                               const PictureWriter& write, const PictureProgress& progress = {});

/// Likewise for copies, under new ids, of pictures of this library.
QStringList CopyPicturesToAlbum(LibraryDatabase& database, const QStringList& picIds, const CAlbumItem& album,
                                const PictureProgress& progress = {});

/// In the album's order.
std::optional<QStringList> ListAlbumPictures(LibraryDatabase& database, const QString& albumId);

struct RemovedPictures {
    qsizetype count = 0; ///< from the start of the list
    QStringList deleted; ///< those of them that no album holds any more
};

/// Stops at the first failure; a picture that has left the album already is none. Tells no program.
RemovedPictures RemoveAlbumPictures(LibraryDatabase& database, const QString& albumId,
                                    const QStringList& picIds, Disposal disposal,
                                    const PictureProgress& progress = {});

} // namespace tessaly
