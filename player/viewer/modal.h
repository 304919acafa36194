#pragma once

// Dialogs and message boxes stand over the window that opens them, as the user's eye is there.

class Fl_Window;

namespace tessaly::viewer {

struct ScreenArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The work area of the screen that holds the centre of the topmost window shown, else of the pointer's.
ScreenArea OwnersWorkArea();

/// Centred over the topmost other window that is shown, else on the screen, and kept on that screen.
void CentreOverOwner(Fl_Window& dialog);

/// Shows a dialog of a fixed size, centred over its owner, as a dialog of that owner: a window manager that
/// heeds its hints offers no minimise or maximise for it.
void ShowAsDialog(Fl_Window& dialog);

/// Runs a modal dialog, shown as above, until it is hidden. A window manager may offer to minimise it even
/// so: it comes straight back, as nothing else can be used while it waits.
void RunModal(Fl_Window& dialog);

} // namespace tessaly::viewer
