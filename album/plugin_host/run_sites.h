#pragma once

// Running each kind of plug-in, by its class id, on an album. A plug-in's failure is queued as a message. The
// album is busy while one runs, and each gives E_ALBUM_BUSY, without a message, during other long work.

#include "album/document/album_doc.h"

namespace tessaly {

Result RunAlbumPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId);

/// Stores the picture when the plug-in says that it changed it.
Result RunPicturePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId, const QString& picId);

/// Configure, then Execute.
Result RunPictureSourcePlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId);
/// Execute alone, for a plug-in that the library has configured.
Result RunQueuedPlugIn(CAlbumDoc& doc, QWidget* window, const QString& classId,
                       const QVariantMap& parameters);

} // namespace tessaly
