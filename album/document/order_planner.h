#pragma once

#include "shared/database/album_pic_set.h"

namespace tessaly {

/// Order keys, ascending, for `count` pictures that are to stand between two pictures of an album; an empty
/// id means that end of the album. When the neighbours leave no room, the album is renumbered first, under a
/// progress dialog. Nothing after a failure, whose message is queued.
std::optional<QStringList> PlanOrderKeys(LibraryDatabase& database, const QString& albumId,
                                         const QString& afterId, const QString& beforeId, qsizetype count);

} // namespace tessaly
