#pragma once

#include "shared/commands/command_set.h"

#include <QDialog>

#include <memory>

namespace Ui {
class MenderyDialog;
}

namespace tessaly {

/// The utility's only window.
class MenderyDialog : public QDialog {
public:
    explicit MenderyDialog(const QString& databasePath);
    ~MenderyDialog() override;

private:
    void UseDatabase(const QString& path);
    void OnSelect();
    void OnBackup();
    void OnHelp();

    std::unique_ptr<Ui::MenderyDialog> m_ui;
    QString m_path;
    /// The library's list, with this run's choices on top. It is never written back.
    QStringList m_recent;
    CommandSet m_commands{*this};
};

} // namespace tessaly
