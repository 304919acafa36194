// Opening the selected pictures, in our own editor or in the program that their file type leads to.

#include "album/app/features/features.h"
#include "album/document/album_settings.h"
#include "album/operations/outside_editors.h"
#include "resources/menus/album.h"

namespace tessaly {
namespace {

bool Open(CMainFrame& frame, OutsideEditors& outside, const QString& picId)
{
    using enum OutsideEditors::Outcome;
    const auto outcome = GetOpenWithOtherApp() ? outside.OpenWithOtherApp(picId) : NoAssociation;
    return outcome == NoAssociation ? frame.Editors().OpenInEditor(picId) : outcome == Opened;
}

} // namespace

void BindOpenPicture(CMainFrame& frame)
{
    auto* outside = new OutsideEditors(frame.Document(), &frame);
    const auto openSelection = [&frame, outside] {
        for (const QString& picId : frame.Document().Selection().SelectedIds()) {
            if (!Open(frame, *outside, picId))
                return;
        }
    };
    frame.Commands().Bind(menus::album::OpenPicture, openSelection, WhenSelected(frame.Document()));
}

} // namespace tessaly
