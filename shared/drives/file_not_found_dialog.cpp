#include "shared/drives/file_not_found_dialog.h"

#include "resources/strings/general.h"
#include "shared/drives/drives.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_file_not_found_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kHelpTopic{1044};
constexpr std::chrono::milliseconds kDriveWatchInterval{250};

} // namespace

CDlgFileNotFound::CDlgFileNotFound(const QString& missingPath, const QString& diskLabel, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FileNotFoundDialog>()), m_fullPath(missingPath)
{
    m_ui->setupUi(this);
    m_ui->file->setText(QFileInfo(missingPath).fileName());
    m_ui->file->setToolTip("<qt>" + missingPath.toHtmlEscaped());
    m_ui->disk->setText(diskLabel);

    m_choices.addButton(m_ui->insertDisk, qToUnderlying(Choice::InsertDisk));
    m_choices.addButton(m_ui->diskUnavailable, qToUnderlying(Choice::DiskUnavailable));
    m_choices.addButton(m_ui->fileMoved, qToUnderlying(Choice::FileMoved));
    m_choices.addButton(m_ui->cannotLocate, qToUnderlying(Choice::CannotLocate));

    FillDriveCombo(*m_ui->drive);
    if (const auto root = volumes::GetPathRoot(missingPath)) {
        if (m_ui->drive->findText(*root) < 0)
            m_ui->drive->addItem(*root);
        m_ui->drive->setCurrentText(*root);
    }

    connect(&m_driveWatch, &QTimer::timeout, this, &CDlgFileNotFound::AddNewDrives);
    m_driveWatch.start(kDriveWatchInterval);
    connect(m_ui->fileMoved, &QRadioButton::clicked, this, &CDlgFileNotFound::Browse);
    connect(m_ui->browse, &QPushButton::clicked, this, &CDlgFileNotFound::Browse);
    ConnectHelp(*this, kHelpTopic);
}

CDlgFileNotFound::~CDlgFileNotFound() = default;

CDlgFileNotFound::Choice CDlgFileNotFound::GetChoice() const
{
    return static_cast<Choice>(m_choices.checkedId());
}

void CDlgFileNotFound::SetChoice(Choice choice)
{
    m_choices.button(qToUnderlying(choice))->setChecked(true);
}

QString CDlgFileNotFound::Drive() const
{
    return m_ui->drive->currentText();
}

/// A drive comes into being with its disk, and one that appears now is most likely the one asked for.
void CDlgFileNotFound::AddNewDrives()
{
    for (const volumes::Volume& volume : volumes::MountedVolumes()) {
        if (m_ui->drive->findText(volume.root) < 0) {
            m_ui->drive->addItem(volume.root);
            m_ui->drive->setCurrentText(volume.root);
        }
    }
}

void CDlgFileNotFound::Browse()
{
    SetChoice(Choice::FileMoved);
    const QFileInfo missing(m_fullPath);
    const QDir start = missing.dir().exists() ? missing.dir() : QDir::home();
    const auto chosen = AskOpenFileName({.filter = LoadString(ids::AllFilesFilter),
                                         .path = start.filePath(missing.fileName()),
                                         .parent = this});
    if (!chosen)
        return;
    m_fullPath = QFileInfo(*chosen).dir().filePath(missing.fileName());
    accept();
}

} // namespace tessaly
