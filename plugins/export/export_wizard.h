#pragma once

#include "plugins/export/export_settings.h"

namespace tessaly {

/// Lets the user change the settings, and creates the chosen folder. E_ABORT for Cancel.
Result RunExportWizard(ExportSettings& settings, IPlugInAlbum& album);

} // namespace tessaly
