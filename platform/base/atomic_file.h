#pragma once

#include <QByteArrayView>
#include <QString>

namespace tessaly {

/// Writes beside `path` and renames over it, keeping its permissions, so that a failure or a crash leaves
/// the old file whole. Throws Error.
void WriteFileAtomically(const QString& path, QByteArrayView contents);

} // namespace tessaly
