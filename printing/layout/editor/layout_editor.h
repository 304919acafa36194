#pragma once

#include "printing/layout/layout_document.h"
#include "shared/support/file_dialogs.h"

namespace tessaly {

/// Runs the editor modally. On closing it offers to save the changes: see CCPDoc::WasSaved.
void RunLayoutEditor(CCPDoc& document, QWidget* owner);

/// The filter and the extension of the dialogs that open and save layouts, starting among the libraries.
FileDialogOptions LayoutFileDialogOptions(QWidget* parent);

} // namespace tessaly
