#pragma once

#include "platform/volumes/volumes.h"

namespace tessaly::volumes {

inline constexpr char kMountTablePath[] = "/proc/self/mountinfo";

/// The mounts that can hold a user's files, described from /dev/disk and /sys below `systemRoot`. "/" is
/// always among them. No network filesystem is touched, so a dead server can't hold this up.
QList<Volume> ReadMountedVolumes(const QString& systemRoot);

} // namespace tessaly::volumes
