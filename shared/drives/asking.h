#pragma once

class QDialog;

namespace tessaly {

/// Only the main thread of a program with windows asks about disks, and one question at a time: the windows
/// behind a dialog go on looking for their pictures.
bool CanAskAboutDisks();

/// Runs the dialog; true when it ends with OK.
bool AskAboutDisks(QDialog& dialog);

} // namespace tessaly
