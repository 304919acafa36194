#pragma once

// The custom layouts that were used last, in any of the programs. The latest comes first.

#include <QStringList>

namespace tessaly {

/// Only those whose files are still there.
QStringList ReadRememberedLayouts();
/// Keeps the first eight.
void WriteRememberedLayouts(const QStringList& paths);

} // namespace tessaly
