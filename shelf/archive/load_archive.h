#pragma once

#include "shelf/document/shelf_doc.h"

#include <functional>
#include <limits>

namespace tessaly {

class CDlgProgress;

struct LoadedAlbum {
    std::optional<CAlbumRecord> record; ///< set once the library holds the album
    int loaded = 0;
    int archived = 0;
    bool finished = false; ///< neither stopped nor failed; unreadable pictures may have been passed over
};

/// How the pictures are written while the log is copied beside them.
struct PictureBatches {
    qint64 bytes = std::numeric_limits<qint64>::max(); ///< a batch is committed once it holds that many
    /// Whether the disk has room for a batch of pictures of that many bytes; none asked when empty.
    std::function<bool(qint64 bytes)> hasRoomFor;
};

/// Adds the first album of an archive to the end of the current shelf, under a free name. Sounds go into a
/// folder named after it, in the media-libraries folder. Each picture arrives whole or not at all, and those
/// that have arrived stay when the work ends early, which they do when the disk has no room for the next.
/// A failure queues its message.
LoadedAlbum LoadArchiveAlbum(LibraryDatabase& archive, CShelfDoc& doc, CDlgProgress& progress,
                             const PictureBatches& batches = {});

} // namespace tessaly
