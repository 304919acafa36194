#pragma once

#include "shared/drives/linked_file.h"

#include <optional>

namespace tessaly {

/// Offers to name the disk of `path` if it is removable and has no name, so that it can be asked for later.
/// Each disk is offered once in a run, and only on the main thread; one whose serial is not `serial` is left
/// alone. Answers the name when the disk has just been given one.
std::optional<QString> GetVolumeLabelForPath(const QString& path, VolumeSerial serial = kAnyVolume);

} // namespace tessaly
