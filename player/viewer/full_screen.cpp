#include "player/viewer/full_screen.h"

#include "player/viewer/toolbar.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace tessaly::viewer {

bool IsLeavingClick()
{
    return Fl::event_button() == FL_LEFT_MOUSE || Fl::event_button() == FL_RIGHT_MOUSE;
}

bool LeavesFullScreen(const Toolbar& toolbar)
{
    return IsLeavingClick() && !(toolbar.visible() && Fl::event_y() < Toolbar::kHeight);
}

void RevealToolbarNearTop(Fl_Window& window, Toolbar& toolbar)
{
    const bool near = Fl::event_y() < Toolbar::kHeight;
    if (near == static_cast<bool>(toolbar.visible()))
        return;
    near ? toolbar.show() : toolbar.hide();
    window.redraw();
}

} // namespace tessaly::viewer
