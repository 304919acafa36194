#pragma once

#include "plugins/export/export_settings.h"

namespace tessaly {

/// Writes one file for each picture, on all cores, and queues the counts. S_OK when some were written and
/// none failed, else S_FALSE; E_ABORT after Stop.
Result ExportPictures(const ExportSettings& settings, IPlugInAlbum& album);

} // namespace tessaly
