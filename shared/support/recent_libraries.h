#pragma once

// The databases that the library program has opened. They stand in its profile, where other programs read
// them.

#include <QStringList>

namespace tessaly {

/// The latest first. A file may have gone since.
QStringList GetRecentLibraryList();

void AddRecentLibrary(const QString& path);

} // namespace tessaly
