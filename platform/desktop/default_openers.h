#pragma once

// The user's own choice of programs for a type of file, in mimeapps.list. Both functions throw Error.

#include <QStringList>

namespace tessaly::desktop {

/// File names of desktop entries, the preferred one first.
QStringList DefaultOpeners(const QString& mimeType);

/// None leaves the choice to the system. Every other line of the file stays as it is.
void SetDefaultOpeners(const QString& mimeType, const QStringList& entries);

} // namespace tessaly::desktop
