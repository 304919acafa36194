#pragma once

// What the two viewers do alike in full screen.

#include <FL/Enumerations.H>

class Fl_Window;

namespace tessaly::viewer {

class Toolbar;

/// The left and right buttons leave full screen; the middle one, often pressed by accident with the wheel,
/// not.
bool IsLeavingClick();

/// A click of the current event that leaves full screen: a leaving button, and not on the toolbar while it
/// shows.
bool LeavesFullScreen(const Toolbar& toolbar);

/// Shows the toolbar while the pointer of the current event is near the top, and hides it elsewhere.
void RevealToolbarNearTop(Fl_Window& window, Toolbar& toolbar);

/// A full-screen window's share of an event: a leaving click calls `leave` and is taken (true); moving the
/// pointer reveals the toolbar near the top and is passed on.
template <typename Leave>
bool HandleFullScreenEvent(int event, Fl_Window& window, Toolbar& toolbar, Leave&& leave)
{
    if (event == FL_PUSH && LeavesFullScreen(toolbar)) {
        leave();
        return true;
    }
    if (event == FL_MOVE)
        RevealToolbarNearTop(window, toolbar);
    return false;
}

} // namespace tessaly::viewer
