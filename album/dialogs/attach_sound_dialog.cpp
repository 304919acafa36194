#include "album/dialogs/attach_sound_dialog.h"

#include "album/document/album_doc.h"
#include "resources/strings/restore.h"
#include "resources/strings/sound.h"
#include "shared/database/reporting.h"
#include "shared/sound/media_window.h"
#include "shared/sound/record_sound_dialog.h"
#include "shared/support/art.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "shared/support/unique_files.h"
#include "ui_attach_sound_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kAttachSoundTopic{17770};
constexpr char kSettings[] = "Settings";
constexpr char kLastAudioDir[] = "LastAudioDir";
constexpr char kExtension[] = ".WAV";

QMessageBox::StandardButton AskAboutRemoval(const QString& text)
{
    return Ask({.text = text,
                .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                .defaultButton = QMessageBox::No,
                .caption = LoadString(ids::RemoveSoundCaption)});
}

class CDlgAttachSound : public QDialog {
public:
    CDlgAttachSound(const CPicInfo& info, QString albumName, QWidget* parent)
        : QDialog(parent), m_albumName(std::move(albumName)), m_pictureName(info.name)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kAttachSoundTopic);
        m_ui.buttons->button(QDialogButtonBox::Ok)->setText(m_ui.buttons->property("okText").toString());
        m_ui.load->setIcon(Icon("document-open"));
        m_ui.record->setIcon(Icon("media-record"));
        m_ui.play->setIcon(Icon("media-playback-start"));
        m_ui.remove->setIcon(Icon("edit-delete"));
        SetPath(info.audioFile);

        connect(m_ui.load, &QPushButton::clicked, this, &CDlgAttachSound::Load);
        connect(m_ui.record, &QPushButton::clicked, this, &CDlgAttachSound::Record);
        connect(m_ui.remove, &QPushButton::clicked, this, &CDlgAttachSound::Remove);
        connect(m_ui.play, &QPushButton::clicked, this, [this] {
            if (!PlaySoundFile(Path()))
                ShowPendingMessage();
        });
    }

    QString Path() const { return m_ui.path->text(); }
    /// The files that the user wants deleted. They stay until the change is stored, so Cancel loses nothing.
    const QStringList& DiscardedFiles() const { return m_discardedFiles; }

private:
    void SetPath(const QString& path)
    {
        m_discardedFiles.removeAll(path);
        m_ui.path->setText(path);
        m_ui.play->setEnabled(!path.isEmpty());
        m_ui.remove->setEnabled(!path.isEmpty());
    }

    void Load()
    {
        const auto path = AskOpenFileName(
            {.caption = LoadString(ids::BrowseForSound),
             .filter = LoadString(ids::SoundFilter),
             .path = Path().isEmpty() ? Profile().GetString(kSettings, kLastAudioDir) : Path(),
             .parent = this});
        if (!path)
            return;
        if (!path->endsWith(kExtension, Qt::CaseInsensitive))
            return ShowMessageBox(LoadString(ids::NotAWaveFile));
        SetPath(*path);
        m_ui.path->setFocus();
    }

    void Record()
    {
        StopSound(SoundType::Picture);
        const QString name = m_pictureName.isEmpty() ? LoadString(ids::DefaultSoundName) : m_pictureName;
        if (const CreatedPath folder = CreateAlbumFolder(m_albumName); !folder)
            ReportMessage(ids::SoundFolderFailed);
        else if (const auto file = CreateUniqueFile(folder.path, name + kExtension);
                 file && RecordSound(file.path, this))
            SetPath(file.path);
        ShowPendingMessage();
    }

    void Remove()
    {
        auto deleteFile = AskAboutRemoval(LoadString(ids::RemoveSoundFileToo));
        if (deleteFile == QMessageBox::Yes)
            deleteFile = AskAboutRemoval(FormatString(ids::ConfirmDeleteSound, {ShownPath(Path())}));
        if (deleteFile == QMessageBox::Cancel)
            return;

        StopSound(SoundType::Picture);
        if (deleteFile == QMessageBox::Yes)
            m_discardedFiles << Path();
        SetPath({});
    }

    Ui::AttachSoundDialog m_ui;
    QString m_albumName;
    QString m_pictureName;
    QStringList m_discardedFiles;
};

/// The copies of a picture share its sound file.
void DeleteUnlessAttached(LibraryDatabase& database, const QString& path)
{
    const bool unused = Reported(
        [&] { return !database.Query("SELECT 1 FROM KV_PICINFO WHERE AUDIOFILE = ?", path).Next(); });
    if (QFile::exists(path) && !(unused && QFile::remove(path)))
        ShowMessageBox(FormatString(ids::SoundFileNotDeleted, {ShownPath(path)}));
}

} // namespace

bool DoAttachSoundDialog(CAlbumDoc& doc, const QString& picId, QWidget* parent)
{
    const auto before = doc.GetPicInfo(picId);
    CDlgAttachSound dialog(before.value_or(CPicInfo()), doc.Album().name, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    StopSound(SoundType::Picture);
    if (!accepted)
        return false;

    // While the dialog was open, the editor may have saved the picture or another album deleted it.
    auto info = CPicInfoSet(doc.Database()).GetPicInfo(picId);
    if (!before || !info) {
        ReportMessage(ids::SoundNotAttached);
        return false;
    }
    info->audioFile = dialog.Path();
    if (!info->audioFile.isEmpty())
        Profile().WriteString(kSettings, kLastAudioDir, QFileInfo(info->audioFile).path());
    if (!doc.SetPicInfo(picId, *info))
        return false;
    for (const QString& path : dialog.DiscardedFiles())
        DeleteUnlessAttached(doc.Database(), path);
    return true;
}

bool PlayPictureSound(const CAlbumDoc& doc, const QString& picId)
{
    return PlaySoundFile(doc.GetPicInfo(picId).value_or(CPicInfo()).audioFile);
}

} // namespace tessaly
