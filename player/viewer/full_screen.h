#pragma once

// What the two viewers do alike in full screen, and with the events that their own handling leaves.

#include <FL/Enumerations.H>
#include <FL/Fl_Double_Window.H>

#include <utility>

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

/// The end of a viewer window's handle(), for an event that its own keys and clicks left: full screen's
/// share, then the window's usual handling.
template <typename Leave>
int FinishWindowEvent(int event, Fl_Double_Window& window, bool fullScreen, Toolbar& toolbar, Leave&& leave)
{
    if (fullScreen && HandleFullScreenEvent(event, window, toolbar, std::forward<Leave>(leave)))
        return 1;
    return window.Fl_Double_Window::handle(event);
}

} // namespace tessaly::viewer
