#pragma once

namespace tessaly {

/// Names one element of a file in resources/menus. The constants are generated from that file into
/// "resources/menus/<file>.h", namespace `menus::<file>`.
template <typename Kind>
struct MenuResourceId {
    const char* name; ///< "<file>.<Name>"
};

using CommandId = MenuResourceId<struct CommandKind>;
using MenuId = MenuResourceId<struct MenuKind>;
using MenuBarId = MenuResourceId<struct MenuBarKind>;
using ToolBarId = MenuResourceId<struct ToolBarKind>;
using PlaceholderId = MenuResourceId<struct PlaceholderKind>;

} // namespace tessaly
