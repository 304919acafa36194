#include "player/viewer/modal.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <X11/Xatom.h>

#include <algorithm>

namespace tessaly::viewer {
namespace {

/// The topmost window that is shown; a dialog asks before it is shown itself.
const Fl_Window* Owner()
{
    for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window)) {
        if (window->shown() && window->visible())
            return window;
    }
    return nullptr;
}

void SetAtom(Window window, const char* property, const char* value)
{
    const Atom atom = XInternAtom(fl_display, value, False);
    XChangeProperty(fl_display, window, XInternAtom(fl_display, property, False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&atom), 1);
}

// The window manager's functions and decorations for the window: moving and closing, a border, a title and
// its menu; no resizing, minimising or maximising.
void SetDialogFunctions(Window window)
{
    constexpr long kFunctionsAndDecorations = 1 | 2;
    constexpr long kMoveAndClose = 4 | 32;
    constexpr long kBorderTitleAndMenu = 2 | 8 | 16;
    const long hints[5] = {kFunctionsAndDecorations, kMoveAndClose, kBorderTitleAndMenu, 0, 0};
    const Atom property = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, window, property, property, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

// A dialog, not a window of its own: the window manager gives it neither minimise nor maximise and keeps it
// over its owner. These requests leave with the one that maps the window, before the window manager takes it.
void MarkAsDialog(const Fl_Window& dialog, const Fl_Window* owner)
{
    const Window window = fl_xid(&dialog);
    SetAtom(window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    SetDialogFunctions(window);
    if (owner)
        XSetTransientForHint(fl_display, window, fl_xid(owner));
}

} // namespace

ScreenArea OwnersWorkArea()
{
    ScreenArea area;
    if (const Fl_Window* owner = Owner()) {
        const int screen = Fl::screen_num(owner->x() + owner->w() / 2, owner->y() + owner->h() / 2);
        Fl::screen_work_area(area.left, area.top, area.width, area.height, screen);
    } else {
        Fl::screen_work_area(area.left, area.top, area.width, area.height); // where the pointer is
    }
    return area;
}

void CentreOverOwner(Fl_Window& dialog)
{
    const ScreenArea area = OwnersWorkArea();
    int x = area.left + (area.width - dialog.w()) / 2;
    int y = area.top + (area.height - dialog.h()) / 2;
    if (const Fl_Window* owner = Owner()) {
        x = owner->x() + (owner->w() - dialog.w()) / 2;
        y = owner->y() + (owner->h() - dialog.h()) / 2;
    }
    dialog.position(std::clamp(x, area.left, std::max(area.left, area.left + area.width - dialog.w())),
                    std::clamp(y, area.top, std::max(area.top, area.top + area.height - dialog.h())));
}

void ShowAsDialog(Fl_Window& dialog)
{
    const Fl_Window* owner = Owner();
    dialog.size_range(dialog.w(), dialog.h(), dialog.w(), dialog.h());
    CentreOverOwner(dialog);
    dialog.show();
    MarkAsDialog(dialog, owner);
}

void RunModal(Fl_Window& dialog)
{
    dialog.set_modal();
    ShowAsDialog(dialog);
    while (dialog.shown()) {
        Fl::wait();
        // Unmapped while it still waits: minimised by the window manager, which may take its owner along.
        if (dialog.shown() && !dialog.visible())
            dialog.show();
    }
}

} // namespace tessaly::viewer
