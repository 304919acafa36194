#pragma once

#include "resources/string_table.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

/// Loads libuitexts.so and takes the program's display name from it; a plug-in passes no name. False after
/// the failure message.
bool LoadResourceLibrary(StringId appName = StringId::None);

/// False when nothing was loaded.
bool FreeResourceLibrary();

/// The language identifier of the resources, kept from its first answer on.
std::optional<std::uint16_t> GetResourceLanguage();

/// A plug-in's own texts, which hide those of the resource library that have the same ids.
void SetModuleStrings(StringTable strings);

/// The text of an id; empty for an unknown one. May be called from any thread.
QString LoadString(StringId id);

/// Replaces "%1" to "%5" in one pass, so that an insert which itself holds "%2" stays as it is.
/// Missing inserts are empty.
QString FormatText(const QString& pattern, const QStringList& inserts);
QString FormatString(StringId id, const QStringList& inserts);

} // namespace tessaly
