#pragma once

// The plug-ins and the extra help files that the machine settings list.

#include "shared/plugin_api/plugins.h"

namespace tessaly {

struct CPlugInEntry {
    QString name; ///< a class id, or the path of a help file
    QString text; ///< for the menu
    bool needsPictures = false;
};

/// Sorted by menu text.
using PlugInList = std::vector<CPlugInEntry>;

PlugInList ReadPlugInList(PlugInCategory category);

/// The sections "Help/<program>" as one list. Their values are named by a help file's path, absolute or from
/// the install folder, and percent-encoded because a name can't hold a slash.
PlugInList ReadHelpList(const QStringList& programs);

/// Without regard to "&" and letter case: -1, 0 or 1.
int ComparePlugInText(const QString& first, const QString& second);

bool ListsClass(const PlugInList& list, const QUuid& classId);

/// A failure queues its message.
bool RunHelpEntry(const CPlugInEntry& entry);

} // namespace tessaly
