#pragma once

#include "shelf/document/shelf_doc.h"

#include <limits>

namespace tessaly {

class CDlgProgress;

struct LoadedAlbum {
    std::optional<CAlbumRecord> record; ///< set once the library holds the album
    int loaded = 0;
    int archived = 0;
    bool finished = false; ///< neither stopped nor failed; unreadable pictures may have been passed over
};

/// Adds the first album of an archive to the end of the current shelf, under a free name. Sounds go into a
/// folder named after it, in the media-libraries folder. Each picture arrives whole or not at all, and those
/// that have arrived stay when the work ends early. A batch of pictures is committed once it holds
/// `batchBytes` of them, if not sooner. A failure queues its message.
LoadedAlbum LoadArchiveAlbum(LibraryDatabase& archive, CShelfDoc& doc, CDlgProgress& progress,
                             qint64 batchBytes = std::numeric_limits<qint64>::max());

} // namespace tessaly
