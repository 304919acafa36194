#pragma once

// Changing a picture's pixels and storing it back in the form that it had. A failure queues its message.

#include "album/document/album_doc.h"

namespace tessaly {

struct CPicEditRecord {
    QString picId;
    CPicture picture; ///< as stored before the edit; a link leads to where its file is now
    bool hasThumbnail = false;
    imaging::FileInfo file; ///< of the linked file or the stored one; no format for bare pixels

    bool IsStored() const { return picture.Storage() != PicStorage::Linked; }
    /// Empty for a stored picture.
    QString LinkedPath() const { return picture.GetLinkedFile().value_or(LinkedFile{}).path; }
};

/// May ask the user for a linked file.
std::optional<CPicEditRecord> PrepareEdit(CAlbumDoc& doc, const QString& picId);

/// Stores decoded pixels in the database, or replaces the linked file by one of the same format and metadata.
/// A failure leaves the picture as it was. A file of several pages or frames is refused.
bool StoreEditedPicture(CAlbumDoc& doc, const CPicEditRecord& record, const CPicture& edited);

/// After another program has saved `path`, which is the picture's linked file or a copy of the stored one.
/// A picture that was stored as a file takes the new bytes as they are. A copy that can't be read leaves the
/// picture as it was.
bool StoreEditedFile(CAlbumDoc& doc, const QString& picId, const QString& path);

struct PictureUpdate {
    CPicture data;      ///< ready for storage; not looked at for a link
    CPicture thumbnail; ///< when empty, the picture has none afterwards
};

/// Writes the data, the thumbnail and the date of modification in one transaction, and tells the views.
bool FinishPictureUpdate(CAlbumDoc& doc, const CPicEditRecord& record, const PictureUpdate& update);

enum class Turn { Clockwise = 90, CounterClockwise = -90 };

/// Under a progress dialog; stops at the first failure. A JPEG loses nothing where its size allows that.
void RotateSelection(CAlbumDoc& doc, Turn turn);

} // namespace tessaly
