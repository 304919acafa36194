#include "shared/archive/archive_album.h"

#include "resources/strings/album.h"
#include "resources/strings/archive.h"
#include "resources/strings/general.h"
#include "shared/database/album_set.h"
#include "shared/database/reporting.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "ui_archive_album_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kArchiveTopic{1039};
constexpr char kSection[] = "Archive";
constexpr char kLoadFiles[] = "LoadPicFiles";

QDir ArchivesFolder()
{
    return GetMediaLibrariesFolder().value_or(QDir::homePath());
}

QString DefaultPath(const QString& albumName)
{
    const QString extension = QString('.') + kArchiveExtension;
    const int room = kMaxFileNameBytes - static_cast<int>(extension.size());
    return ArchivesFolder().filePath(MakeFileName(albumName, '-', room) + extension);
}

class CDlgArchiveAlbum : public QDialog {
public:
    CDlgArchiveAlbum(const QString& libraryPath, const ArchiveChoice& start, QWidget* parent)
        : QDialog(parent), m_libraryPath(libraryPath)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kArchiveTopic);
        m_ui.path->setText(start.path);
        m_ui.leaveFiles->setChecked(start.files == ExternalFiles::Leave);
        connect(m_ui.browse, &QPushButton::clicked, this, &CDlgArchiveAlbum::Browse);
        connect(m_ui.path, &QLineEdit::textChanged, this, [this](const QString& path) {
            m_ui.buttons->button(QDialogButtonBox::Save)->setEnabled(!path.isEmpty());
        });
    }

    /// A bare name goes where archives are kept, not into the folder that the program was started from.
    ArchiveChoice Choice() const
    {
        return {ArchivesFolder().absoluteFilePath(m_ui.path->text()),
                m_ui.loadFiles->isChecked() ? ExternalFiles::Load : ExternalFiles::Leave};
    }

    void accept() override
    {
        if (IsAgreed(Choice().path)) {
            QDialog::accept();
            return;
        }
        m_ui.path->setFocus();
        m_ui.path->selectAll();
    }

private:
    /// The library itself is refused before anyone is asked whether to replace it.
    bool IsAgreed(const QString& path) const
    {
        if (const QString refusal = RefusalOfArchivePath(m_libraryPath, path); !refusal.isEmpty()) {
            ShowMessageBox(refusal);
            return false;
        }
        return !QFileInfo(path).isFile() ||
               Ask({.text = FormatString(ids::ReplaceExistingFile, {ShownPath(path)}),
                    .defaultButton = QMessageBox::No,
                    .icon = QMessageBox::Warning}) == QMessageBox::Yes;
    }

    void Browse()
    {
        QFileDialog dialog(this);
        SetUpFileDialog(dialog, QFileDialog::AcceptSave,
                        {.filter = LoadString(ids::ArchiveFilter),
                         .path = Choice().path,
                         .defaultExtension = kArchiveExtension});
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // Save will ask
        if (dialog.exec() == QDialog::Accepted)
            m_ui.path->setText(dialog.selectedFiles().value(0));
    }

    QString m_libraryPath;
    Ui::ArchiveAlbumDialog m_ui;
};

ArchiveCounts SaveWithProgress(LibraryDatabase& library, const CAlbumRecord& album,
                               const ArchiveChoice& choice, QWidget* parent)
{
    CDlgProgress progress(ids::ArchiveCaption, StringId::None, Animation::Archive, StopButton::Shown);
    progress.SetStatus(FormatString(ids::ArchiveStatus, {album.name}));
    progress.Create(parent);
    return SaveAlbumArchive(library, album.id, choice.path, choice.files, [&](int done, int total) {
        if (done == 0)
            progress.SetRange(0, total);
        progress.SetPos(done);
        return !progress.IsCancelled();
    });
}

void ReportCounts(ArchiveCounts counts, const QString& albumName)
{
    if (counts.saved < counts.total)
        ReportMessageNumber(ids::PicturesNotArchived, counts.total - counts.saved, Severity::Information);
    ReportMessageInserts(ids::PicturesArchived, Severity::Information, {counts.saved, albumName});
}

} // namespace

std::optional<ArchiveChoice> DoArchiveAlbumDialog(const QString& libraryPath, const QString& albumName,
                                                  ExternalFiles files, QWidget* parent)
{
    CDlgArchiveAlbum dialog(libraryPath, {DefaultPath(albumName), files}, parent ? parent : DialogOwner());
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Choice()) : std::nullopt;
}

bool ArchiveAlbum(LibraryDatabase& library, const QString& albumId, QWidget* parent)
{
    const auto album = CAlbumSet(library).QueryAlbum(albumId);
    if (!album) {
        ReportMessage(ids::AlbumNotFound);
        return false;
    }
    const auto last =
        Profile().GetBool(kSection, kLoadFiles, true) ? ExternalFiles::Load : ExternalFiles::Leave;
    const auto choice = DoArchiveAlbumDialog(library.Path(), album->name, last, parent);
    if (!choice)
        return false;
    Profile().WriteInt(kSection, kLoadFiles, choice->files == ExternalFiles::Load);

    return Reported([&] {
        ReportCounts(SaveWithProgress(library, *album, *choice, parent), album->name);
        return true;
    });
}

} // namespace tessaly
