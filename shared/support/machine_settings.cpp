#include "shared/support/machine_settings.h"

#include "platform/base/folders.h"

#include <QDir>

namespace tessaly {

SettingsFile MachineSettings()
{
    return SettingsFile::ForUser("Velmora", "Machine").Over(InstalledFile("machine.ini"));
}

QString FindInstalledFile(const QString& relativePath)
{
    const QString location = MachineSettings().GetString("Installed", "Location");
    const QDir folder(location);
    if (QDir::isAbsolutePath(location) && folder.exists(relativePath))
        return folder.filePath(relativePath);
    return InstalledFile(relativePath);
}

} // namespace tessaly
