#pragma once

#include "plugins/kitmaker/kit_settings.h"

namespace tessaly {

/// The seven pages of choices. True only for Finish; then the settings hold the answers, derived values
/// included.
bool RunKitWizard(KitSettings& settings, IPlugInAlbum& album);

} // namespace tessaly
