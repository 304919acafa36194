#pragma once

#include "resources/menus/common.h"
#include "shared/commands/command_set.h"

class QMainWindow;
class QStatusBar;

namespace tessaly {

/// Help Topics, F1, and the entries of common.WebMenu and common.MailMenu. Exit and About are the program's.
void BindHelpCommands(CommandSet& commands);

/// For ShowToolBar and ShowStatusBar.
Binding ToggleVisibility(QWidget& bar);

enum class LockKeyPanes { Hidden, Shown };

/// Gives the window a status bar that says "Ready", or the prompt of the command under the mouse.
QStatusBar* AddStatusBar(QMainWindow& window, LockKeyPanes lockKeys = LockKeyPanes::Hidden);

} // namespace tessaly
