#pragma once

// Saving a copy of a package where the user chose.

#include <QString>

#include <optional>

namespace tessaly {

/// Copies `source` to `target` as a program that whoever may read it may run. The copy is written beside the
/// target and renamed over it once it is on the disk, so a failure leaves any old file whole and no partial
/// one. Answers the system's reason when it fails.
std::optional<QString> CopyAsProgram(const QString& source, const QString& target);

} // namespace tessaly
