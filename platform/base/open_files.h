#pragma once

#include <QString>

namespace tessaly {

enum class Holders {
    OtherProcesses,
    AnyProcess, ///< this one too
};

/// Whether a process has the file open, as far as this user may see: the descriptors of other users'
/// processes can't be read.
bool IsFileOpen(const QString& path, Holders holders);

} // namespace tessaly
