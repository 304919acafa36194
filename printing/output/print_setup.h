#pragma once

class QWidget;

namespace tessaly {

/// The Print Setup command: chooses the program's printer and its paper.
void OnFilePrintSetup(QWidget* owner);

/// The system's print dialog, for a user who has no printer. Nothing can be printed from it.
void ShowNoPrinterDialog(QWidget* owner);

} // namespace tessaly
