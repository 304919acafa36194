#pragma once

// Work on a whole picture, across the tables. Each function is one transaction, or a savepoint of the
// caller's. A failure queues its message, changes nothing and gives nothing.

#include "shared/database/album_pic_set.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/pic_info_set.h"

namespace tessaly {

/// What a worker thread makes ready for StorePicture.
struct PreparedPicture {
    CPicInfo info;
    CPicture picture;   ///< through PrepareForStorage
    CPicture thumbnail; ///< from MakeThumbnail; may be empty
};

/// Writes information and data under a new id, which it answers. Add that to an album in the same
/// transaction.
std::optional<QString> StorePicture(LibraryDatabase& database, const PreparedPicture& prepared);

/// Likewise for a copy of a picture's information, data and thumbnail; `source` may be `target`. Also fails,
/// without a message, when the source has no information on the picture.
std::optional<QString> CopyPicture(LibraryDatabase& source, const QString& picId, LibraryDatabase& target);

/// The choices of the dialogs that delete pictures and albums, in their order.
enum class Disposal : int { MoveToDeleted = 0, Delete = 1, DeleteWithFile = 2 };

/// Takes a picture out of an album and, when no album holds it any more, deletes its information and data.
std::optional<Removed> DiscardPicture(LibraryDatabase& database, const QString& albumId, const QString& picId,
                                      Disposal disposal);

} // namespace tessaly
