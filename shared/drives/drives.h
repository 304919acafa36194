#pragma once

#include "platform/volumes/volumes.h"
#include "shared/drives/linked_file.h"

class QComboBox;

namespace tessaly {

enum class FilePresence {
    Exists,
    FileNotFound, ///< also a file of that name on another disk
    PathNotFound,
    NotReady, ///< its drive holds no disk
};

/// Whether the file is there and, unless `serial` is kAnyVolume, on that disk. Any thread.
FilePresence FileExistsOnVolume(const QString& path, VolumeSerial serial);

/// Adds the root of each drive that holds a disk, and answers that of the first optical one.
std::optional<QString> FillDriveCombo(QComboBox& combo);

} // namespace tessaly
