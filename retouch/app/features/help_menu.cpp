#include "resources/menus/retouch.h"
#include "retouch/app/features/features.h"
#include "shared/commands/common_commands.h"
#include "shared/dialogs/about/about_dialog.h"
#include "shared/plugin/plugin_menus.h"

namespace tessaly {

void BindHelpMenu(CMainFrame& frame)
{
    CommandSet& commands = frame.Commands();
    BindHelpCommands(commands);
    commands.Bind(menus::common::About, [&] { ShowAbout(&frame); });
    InsertHelpMenuItems(commands, menus::retouch::HelpMenu, menus::retouch::HelpEntries, {"Retouch"});
}

} // namespace tessaly
