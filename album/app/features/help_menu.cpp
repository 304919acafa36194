#include "album/app/features/features.h"
#include "resources/menus/common.h"
#include "shared/dialogs/about/about_dialog.h"
#include "shared/support/help.h"

namespace tessaly {

void BindHelpMenu(CMainFrame& frame)
{
    CommandSet& commands = frame.Commands();
    commands.Bind(menus::common::HelpTopics, [] { ShowHelp(); });
    commands.Bind(menus::common::Help, [&] {
        ShowHelp(static_cast<HelpTopic>(frame.ActiveView().GetViewKind(frame.IsShrunk())));
    });
    commands.Bind(menus::common::About, [&] { ShowAbout(&frame); });
}

} // namespace tessaly
