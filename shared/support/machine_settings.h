#pragma once

#include "platform/settings/settings_file.h"

namespace tessaly {

/// What the installation says, in the install folder's machine.ini (made from resources/settings/*.ini).
/// What programs write goes to a per-user overlay, which wins.
SettingsFile MachineSettings();

/// A file of the suite: in the location that the settings name if it is there, else beside the program.
QString FindInstalledFile(const QString& relativePath);

} // namespace tessaly
