#pragma once

#include "shared/dialogs/picture/pic_dialog.h"

namespace tessaly {

/// Asks whether to overwrite the picture file at `path`, showing it beside the new picture. Accepted is yes.
class CDlgReplacePicture : public CPicDialog {
    Q_OBJECT

public:
    CDlgReplacePicture(const QString& path, const CPicture& newPicture, QWidget* parent = nullptr);
};

/// Whether `newPicture` may be saved as `path`: the user is asked if there is such a file already.
bool ConfirmReplacement(const QString& path, const CPicture& newPicture, QWidget* parent);

} // namespace tessaly
