#pragma once

#include "plugins/netseek/net_seek_parms.h"
#include "shared/plugin_api/album.h"

namespace tessaly {

/// Asks the search service for pictures that match the keywords, page after page, and adds them to the
/// album. S_OK, S_FALSE when stopped by the user, the time limit or the picture count, or the failure.
/// Messages are queued, to be shown when the plug-in's call ends.
Result Search(const CNetSeekParms& parms, IPlugInAlbum& album);

} // namespace tessaly
