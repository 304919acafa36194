#pragma once

// Each feature of the editor's window is one file here, which binds its commands of
// resources/menus/retouch.xml and fills its placeholders.

#include "retouch/app/main_frame.h"

namespace tessaly {

/// Calls all those below.
void BindFeatures(CMainFrame& frame);

void BindEditCommands(CMainFrame& frame);
void BindEffectCommands(CMainFrame& frame);
void BindFileCommands(CMainFrame& frame);
void BindHelpMenu(CMainFrame& frame);
void BindImageCommands(CMainFrame& frame);
void BindPlugIns(CMainFrame& frame);
void BindPrinting(CMainFrame& frame);
void BindViewCommands(CMainFrame& frame);

/// Binds a command that is enabled while there is a picture.
void BindPictureCommand(CMainFrame& frame, CommandId id, std::function<void()> run);
/// The same for one that is a single edit without a dialog.
void BindEdit(CMainFrame& frame, CommandId id, StringId name, const PictureOperation& operation,
              SaveDepth depth = SaveDepth::AsBefore);

} // namespace tessaly
