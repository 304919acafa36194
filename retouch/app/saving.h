#pragma once

// Saving, with the questions that go with it. Each answers false after Cancel, and after a failure.

#include "retouch/app/main_frame.h"

namespace tessaly {

/// Turns into Save As when the picture can't go back where it came from.
bool DoFileSave(CMainFrame& frame);
bool DoFileSaveAs(CMainFrame& frame);

/// Before the picture is closed or replaced: offers to save its changes.
bool SaveModified(CMainFrame& frame);

} // namespace tessaly
