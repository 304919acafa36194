#pragma once

// What the wizards of the web crawler and the internet search share.

#include "plugins/framework/plugin_wizard.h"

namespace tessaly {

/// A typed address or keyword list loses the blanks at its end, not those at its start.
QString TrimmedAtEnd(QString text);

/// Finish on an early page takes what the later ones hold, so they are checked too; the first that refuses
/// is shown.
class CWebSourceWizard : public CPlugInWizard {
public:
    using CPlugInWizard::CPlugInWizard;

    void done(int result) override;

private:
    bool LaterPagesAccepted();
};

} // namespace tessaly
