#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QTimer>

#include <memory>

namespace tessaly {

namespace Ui {
class FileNotFoundDialog;
}

/// Asks what has become of a linked file. It may be run again, and keeps the user's choices.
class CDlgFileNotFound : public QDialog {
public:
    enum class Choice { InsertDisk, DiskUnavailable, FileMoved, CannotLocate };

    CDlgFileNotFound(const QString& missingPath, const QString& diskLabel, QWidget* parent = nullptr);
    ~CDlgFileNotFound() override;

    Choice GetChoice() const;
    void SetChoice(Choice choice);

    /// The root of the drive that the disk went into.
    QString Drive() const;

    /// The missing path, or the file's name in the folder that the user browsed to.
    const QString& FullPath() const { return m_fullPath; }

private:
    void AddNewDrives();
    void Browse();

    std::unique_ptr<Ui::FileNotFoundDialog> m_ui;
    QString m_fullPath;
    QButtonGroup m_choices;
    QTimer m_driveWatch;
};

} // namespace tessaly
