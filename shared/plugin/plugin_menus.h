#pragma once

// Plug-ins and help entries in a window's menus. A list is read when its menu first opens.

#include "shared/commands/command_set.h"
#include "shared/plugin/plugin_list.h"

namespace tessaly {

struct MenuPlace {
    MenuId menu;
    PlaceholderId place;
    /// When given, more than six entries go into a submenu here instead.
    std::optional<PlaceholderId> submenuPlace;
};

using BindingOfEntry = std::function<Binding(const CPlugInEntry& entry)>;

/// At most a hundred entries.
void InsertPlugInMenuItems(CommandSet& commands, const MenuPlace& where, PlugInCategory category,
                           BindingOfEntry bindingOf);

/// `programs` as for ReadHelpList. A submenu takes the entries' own place.
void InsertHelpMenuItems(CommandSet& commands, MenuId menu, PlaceholderId place, const QStringList& programs);

} // namespace tessaly
