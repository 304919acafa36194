#pragma once

#include "resources/string_table.h"

#include <QDialog>

#include <memory>

namespace Ui {
class WarningDialog;
}

namespace tessaly {

/// A warning with a box that switches it off for good.
class CDlgWarning : public QDialog {
    Q_OBJECT

public:
    CDlgWarning(StringId message, StringId checkText, QWidget* parent);
    ~CDlgWarning() override;

    bool IsSwitchedOff() const;

private:
    std::unique_ptr<Ui::WarningDialog> m_ui;
};

/// Shows the warning unless the profile has `key` switched off, and answers whether it did.
bool ShowWarningOnce(const QString& key, StringId message, StringId checkText = StringId::None);

} // namespace tessaly
