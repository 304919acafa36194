#pragma once

#include "shared/dialogs/wizard/wizard.h"

class QLineEdit;

namespace tessaly {

using CPlugInWizard = CTSWizard;
using CPlugInWizPage = CTSWizPage;

/// Makes the button open the folder chooser at the edit's text, and put the choice there.
void ConnectBrowseButton(QAbstractButton& button, QLineEdit& folder);

/// What is typed there as a clean absolute path. It may start with "~"; a relative one starts at home.
QString TypedFolder(const QLineEdit& folder);

} // namespace tessaly
