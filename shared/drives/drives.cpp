#include "shared/drives/drives.h"

#include <QComboBox>

namespace tessaly {

FilePresence FileExistsOnVolume(const QString& path, VolumeSerial serial)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        if (volumes::GetPathRoot(path) && !volumes::VolumeOf(path))
            return FilePresence::NotReady;
        return file.dir().exists() ? FilePresence::FileNotFound : FilePresence::PathNotFound;
    }
    if (serial == kAnyVolume)
        return FilePresence::Exists;
    const auto volume = volumes::VolumeOf(path);
    return volume && volume->serial == serial ? FilePresence::Exists : FilePresence::FileNotFound;
}

std::optional<QString> FillDriveCombo(QComboBox& combo)
{
    std::optional<QString> firstOptical;
    for (const volumes::Volume& volume : volumes::MountedVolumes()) {
        combo.addItem(volume.root);
        if (!firstOptical && volume.type == volumes::DriveType::Optical)
            firstOptical = volume.root;
    }
    return firstOptical;
}

} // namespace tessaly
