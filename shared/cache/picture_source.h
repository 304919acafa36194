#pragma once

// Loading one picture for display in two steps: reading, on the main thread, and decoding, on any.

#include "shared/cache/cached_picture.h"
#include "shared/database/kv_pic_set.h"

#include <limits>

namespace tessaly {

/// What the stored thumbnail is good for at the wanted size.
enum class ThumbnailUse {
    None,
    Preview,  ///< too small: only the picture itself will do
    Fallback, ///< too coarse for a dense screen, but no reason to ask for a disk or to show an error
    Final,
};

struct PictureSource {
    QString key;
    CPicture thumbnail;
    ThumbnailUse thumbnailUse = ThumbnailUse::None;
    bool linked = false;

    // Where the picture itself is.
    CPicture stored;
    std::optional<LinkedFile> link;
    QString databasePath; ///< of a large picture, which is read when it is decoded

    PicLoadError error = PicLoadError::None;

    bool HasPreview() const
    {
        return thumbnailUse == ThumbnailUse::Preview || thumbnailUse == ThumbnailUse::Fallback;
    }
    /// The link must be resolved, if need be with the user's help, before decoding.
    bool NeedsLinkedFile() const { return link && thumbnailUse != ThumbnailUse::Fallback; }
    bool LinkedFileIsInPlace() const;
};

/// Opens no dialog and touches no linked file. A stored picture above `maxBytes` is left in the database.
/// Throws the DatabaseError of another program's lock, which tells a picture that can't be read now from one
/// that isn't there; any other failure is queued and read as before.
PictureSource ReadSource(LibraryDatabase& database, const QString& key, const DisplayOptions& options,
                         qint64 maxBytes = std::numeric_limits<qint64>::max());

/// The thumbnail, at about the size that the picture will have.
CachedPicture DecodePreview(const PictureSource& source, const DisplayOptions& options);

/// Throws the DatabaseError of another program's lock met in reading a large picture, as ReadSource does.
CachedPicture DecodeSource(const PictureSource& source, const DisplayOptions& options,
                           const imaging::Progress& progress = {});

} // namespace tessaly
