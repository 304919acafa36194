#pragma once

#include "plugins/diskhunt/disk_hunt_parms.h"

namespace tessaly {

/// An album never links to a card, which will be taken out: it gets copies in its own folder.
enum class SearchedMedium { Disk, Card };

/// Adds the new picture files of a folder tree and, when asked, brings the album's other pictures into step
/// with it. The counts are queued in any case. After Stop, E_ABORT.
Result RunSearch(const CDiskHuntParms& parms, SearchedMedium medium, IPlugInAlbum& album);

} // namespace tessaly
