#pragma once

// Dialogs and message boxes stand over the window that opens them, as the user's eye is there.

class Fl_Window;

namespace tessaly::viewer {

/// Centred over the topmost other window that is shown, else on the screen, and kept on the screen.
void CentreOverOwner(Fl_Window& dialog);

/// Runs a modal dialog, centred over its owner, until it is hidden.
void RunModal(Fl_Window& dialog);

} // namespace tessaly::viewer
