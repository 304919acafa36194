#pragma once

#include "plugins/framework/plugin_wizard.h"
#include "plugins/websource/web_limits.h"

#include <memory>

class QCheckBox;
class QLineEdit;

namespace Ui {
class LimitsPage;
}

namespace tessaly {

/// The page on which the web crawler and the internet search ask when to stop and which sizes to take.
/// A number counts only while its box is checked, and typing one checks the box.
class CLimitsPage : public CPlugInWizPage {
public:
    explicit CLimitsPage(const WebLimits& limits);
    ~CLimitsPage() override;

    bool validatePage() override;

    /// Sizes in bytes, -1 for a box that is clear; 0 for a count that is clear.
    WebLimits Limits() const;

private:
    std::unique_ptr<::Ui::LimitsPage> m_ui;
};

} // namespace tessaly
