#pragma once

#include "shared/database/album_set.h"

class QWidget;

namespace tessaly {

/// The name, description and appearance of an album to be made; nothing after Cancel.
std::optional<CAlbumRecord> AskForNewAlbum(const CAlbumSet& albums, QWidget* parent);

} // namespace tessaly
