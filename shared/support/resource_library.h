#pragma once

#include "resources/string_table.h"

#include <QString>
#include <QStringList>

namespace tessaly {

/// Loads libuitexts.so and takes the program's display name from it. False after the failure message.
bool LoadResourceLibrary(StringId appName);

/// The text of an id; empty for an unknown one. May be called from any thread.
QString LoadString(StringId id);

/// Replaces "%1" to "%5" in one pass, so that an insert which itself holds "%2" stays as it is.
/// Missing inserts are empty.
QString FormatText(const QString& pattern, const QStringList& inserts);
QString FormatString(StringId id, const QStringList& inserts);

} // namespace tessaly
