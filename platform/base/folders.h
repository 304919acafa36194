#pragma once

#include <QString>

namespace tessaly {

/// The folder of the running program, which holds the whole suite. Tests and benchmarks, which live
/// elsewhere, name it in the environment variable TESSALY_INSTALL_FOLDER.
QString InstallFolder();

QString InstalledFile(const QString& relativePath);

} // namespace tessaly
