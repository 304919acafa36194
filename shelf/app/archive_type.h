#pragma once

#include <QString>

namespace tessaly {

/// Makes the desktop open album archives with this program. A failure is not reported.
void RegisterArchiveType();

/// By its name alone.
bool IsArchivePath(const QString& path);

} // namespace tessaly
