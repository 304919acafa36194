#pragma once

// The library loads no pictures itself: it has an album chosen or made, and leaves the work to its program.

#include "shared/appearance/appearance.h"
#include "shared/dialogs/album/album_target.h"
#include "shelf/document/shelf_doc.h"

namespace tessaly {

/// Offers the albums that may receive pictures, `selected` first of all, and proposes a new one.
CAlbumTarget FillTargetAlbumChoice(const CShelfDoc& doc, const QString& baseName, const CAlbumItem* selected);

/// Makes the album if it is to be new, shows it and opens its program. Null after a failure.
CAlbumItem* GetTargetAlbum(CShelfDoc& doc, const CAlbumTarget& choice, AlbumType type,
                           const QString& description);

/// Queues why an album's program has not taken the work; nothing for a success.
void ReportLoadingRefusal(Result result, const QString& albumName);

} // namespace tessaly
