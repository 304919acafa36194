#pragma once

#include "album/plugin_host/album_records.h"
#include "album/plugin_host/pending_thumbnails.h"
#include "album/plugin_host/waiting_calls.h"

namespace tessaly {

/// What the objects of one plug-in run share. Items and enumerators hold it weakly, so those that a plug-in
/// keeps beyond its run answer E_PI_NODOCUMENT. Each of their members answers the waiting calls first.
struct HostedAlbum {
    explicit HostedAlbum(CAlbumDoc& document) : doc(document), records(document), thumbnails(document) {}

    /// Every change of the run asks here, so that the run can tell whether the album refused one as
    /// read-only.
    bool CheckWritable()
    {
        const bool writable = doc.CheckWritable();
        refusedAsReadOnly = refusedAsReadOnly || (!writable && doc.IsLoaded());
        return writable;
    }

    CAlbumDoc& doc;
    bool refusedAsReadOnly = false;
    AlbumRecords records;
    PendingThumbnails thumbnails;
    WaitingCalls waitingCalls;
};

} // namespace tessaly
