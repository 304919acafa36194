#pragma once

#include "platform/settings/settings_file.h"

namespace tessaly {

/// Names this module's profile "Tessaly Studio <programWord>". The resource library must be loaded.
void SetAppRegistryNames(const QString& programWord);

/// The per-user settings of this program or plug-in.
SettingsFile Profile();

} // namespace tessaly
