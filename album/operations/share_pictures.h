#pragma once

// The commands that hand pictures out of the album. A failure queues its message.

#include "album/document/album_doc.h"

namespace tessaly {

/// Asks where and how. Also false after Cancel.
bool SaveToFile(CAlbumDoc& doc, const QString& picId, QWidget* parent);

/// Opens a mail with the pictures attached, and their names and descriptions as its text.
bool SendPictures(CAlbumDoc& doc, const QStringList& picIds);

bool SetAsWallpaper(CAlbumDoc& doc, const QString& picId);

} // namespace tessaly
