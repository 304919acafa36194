#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

/// The whole file; nothing when it can't be read or is not a regular file. A path that a user or an album
/// names may lead to a pipe or a device, which would be read without end.
std::optional<QByteArray> ReadRegularFile(const QString& path);

} // namespace tessaly
