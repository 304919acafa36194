#pragma once

// What the library can take from an archive, which may come from anywhere and be damaged. Restoring and the
// preview judge it alike.

#include "shared/database/album_set.h"
#include "shared/database/pictures.h"

namespace tessaly {

/// Whether the tables through which albums and pictures are found, and their indexes, can be read to their
/// end; a damaged page would pass for pictures without data, one at a time. A failure queues its message.
/// The pictures' bytes, the bulk of an archive, are left unread.
bool CanReadArchiveTables(LibraryDatabase& archive);

struct ArchivedPicture {
    CPicInfo info;
    CPicture picture;
};

/// The picture's information and data, or nothing when either is missing or damaged; silently, as a count of
/// the lost pictures says so once where a message for each would crowd it out.
std::optional<ArchivedPicture> ReadArchivedPicture(LibraryDatabase& archive, const QString& picId);

/// False when there are pictures and not one of them can be read: such an album would arrive empty.
bool CanReadAnyPicture(LibraryDatabase& archive, const std::vector<AlbumPicture>& pictures);

/// The album as the library takes it: with no more than its properties let it have, as typed in the
/// properties sheet (WithAlbumTexts and the lengths of its boxes), and with an appearance
/// that a user may choose, in place of any other (Deleted Pictures among them).
CAlbumRecord ArchivedAlbumWithinLimits(CAlbumRecord record);

} // namespace tessaly
