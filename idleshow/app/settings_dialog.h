#pragma once

#include "shared/database/library_database.h"

#include <QDialog>

namespace Ui {
class SaverSettingsForm;
}

namespace tessaly {

/// Edits the saver's profile, and writes it on OK.
class SaverSettingsDialog : public QDialog {
public:
    SaverSettingsDialog();
    ~SaverSettingsDialog() override;

    void accept() override;

private:
    /// Lists its albums. After a failure, which is reported, the database in use stays.
    bool OpenDatabase(const QString& path);
    void ShowDatabasePath(const QString& path);
    void OfferSources();
    void FollowSource();
    void BrowseForFolder();
    void SelectDatabase();
    QString ChosenAlbumId() const;

    std::unique_ptr<Ui::SaverSettingsForm> m_ui;
    std::unique_ptr<LibraryDatabase> m_database;
    /// Never written back: that would change the database which the library program opens.
    QStringList m_recent;
};

} // namespace tessaly
