#include "resources/menus/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/document/plugin_host.h"
#include "shared/plugin/plugin_menus.h"

namespace tessaly {

void BindPlugIns(CMainFrame& frame)
{
    namespace menu = menus::retouch;
    InsertPlugInMenuItems(frame.Commands(), {menu::ImageMenu, menu::PlugIns, menu::PlugInsSubmenu},
                          PlugInCategory::Retouch, [&frame](const CPlugInEntry& entry) {
                              return Binding{
                                  [&frame, entry] { RunPicturePlugIn(frame.Document(), &frame, entry); },
                                  [&frame] { return frame.Document().HasPicture(); }};
                          });
}

} // namespace tessaly
