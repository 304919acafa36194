#include "shared/archive/open_archive.h"

#include "platform/base/errors.h"
#include "resources/strings/album.h"
#include "resources/strings/archive.h"
#include "resources/strings/restore.h"
#include "shared/archive/archive_contents.h"
#include "shared/archive/archive_writer.h"
#include "shared/database/album_limits.h"
#include "shared/database/album_set.h"
#include "shared/database/data_field.h"
#include "shared/database/dates.h"
#include "shared/database/pictures.h"
#include "shared/dialogs/picture/extended_file_dialog.h"
#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/support/art.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "ui_preview_archive_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBoundaryFinder>

#include <utility>

namespace tessaly {
namespace {

constexpr HelpTopic kOpenArchiveTopic{1040};
constexpr HelpTopic kPreviewArchiveTopic{1041};

/// A label widens its dialog to hold its longest word, which an archive may make wider than the screen.
/// Such a word may break after any character; other words keep whole.
QString BreakableAnywhere(const QString& text)
{
    constexpr qsizetype kLongestWhole = 24;
    constexpr QChar kZeroWidthSpace(0x200B);
    QString breakable;
    for (bool first = true; const QString& word : text.split(' ')) {
        if (!std::exchange(first, false))
            breakable += ' ';
        if (word.size() <= kLongestWhole) {
            breakable += word;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        for (qsizetype start = 0, end = characters.toNextBoundary(); end > 0;
             start = end, end = characters.toNextBoundary())
            breakable += word.mid(start, end - start) + kZeroWidthSpace;
    }
    return breakable;
}

/// A description shows no more lines than the properties sheet's box, and an ellipsis for the others.
QString FirstLines(const QString& text)
{
    constexpr qsizetype kShownLines = 4;
    QStringList lines = text.split('\n');
    if (lines.size() <= kShownLines)
        return text;
    lines.resize(kShownLines);
    return lines.join('\n') + QChar(0x2026);
}

/// A picture's name as a restore takes it, on one line.
QString ShownPictureName(const QString& name)
{
    return BreakableAnywhere(OnOneLine(CutToLength(name, kMaxPictureNameLength)));
}

class CDlgPreviewArchive : public CPicDialog {
public:
    /// Without `loadable`, Load Archive is not offered.
    CDlgPreviewArchive(LibraryDatabase& archive, const CAlbumRecord& album,
                       std::vector<AlbumPicture> pictures, bool loadable, QWidget* parent)
        : CPicDialog(parent), m_archive(archive), m_pictures(std::move(pictures))
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kPreviewArchiveTopic);
        QPushButton* load = m_ui.buttons->button(QDialogButtonBox::Ok);
        load->setText(LoadString(ids::LoadArchiveButton));
        load->setVisible(loadable);
        m_ui.previous->setIcon(Icon("go-previous"));
        m_ui.next->setIcon(Icon("go-next"));
        m_ui.path->setToolTip(ShownPath(archive.Path()));
        m_ui.albumName->setText(BreakableAnywhere(album.name));
        m_ui.description->setText(BreakableAnywhere(FirstLines(album.description)));
        connect(m_ui.previous, &QToolButton::clicked, this, [this] { ShowPicture(m_index - 1); });
        connect(m_ui.next, &QToolButton::clicked, this, [this] { ShowPicture(m_index + 1); });
        ShowPicture(0);
    }

private:
    void resizeEvent(QResizeEvent* event) override
    {
        CPicDialog::resizeEvent(event);
        // A long path keeps its first folders and the file's name.
        const QString path = ShownPath(m_archive.Path());
        m_ui.path->setText(m_ui.path->fontMetrics().elidedText(path, Qt::ElideMiddle, m_ui.path->width()));
    }

    void ShowPicture(std::size_t index)
    {
        m_index = index;
        m_ui.previous->setEnabled(index > 0);
        m_ui.next->setEnabled(index + 1 < m_pictures.size());
        if (index >= m_pictures.size())
            return;

        // What can't be read shows as nothing; the archive's damage was told once, on opening.
        const MessageCapture silence;
        const QString& picId = m_pictures[index].picId;
        const CPicInfo info = CPicInfoSet(m_archive).GetPicInfo(picId).value_or(CPicInfo{});
        m_ui.position->setText(FormatString(ids::PictureNumber, {QString::number(index + 1)}));
        m_ui.pictureName->setText(ShownPictureName(info.name));
        m_ui.date->setText(FormatDateTime(info.dateCreated));

        const CKVPicSet blobs(m_archive);
        CPicture picture = blobs.ReadBlob(picId, BlobKind::Thumbnail).value_or(CPicture());
        if (picture.IsEmpty())
            picture = blobs.ReadBlob(picId, BlobKind::Picture).value_or(CPicture());
        m_ui.preview->LoadQuietly(picture);
    }

    Ui::PreviewArchiveDialog m_ui;
    LibraryDatabase& m_archive;
    std::vector<AlbumPicture> m_pictures;
    std::size_t m_index = 0;
};

class CDlgOpenArchive : public ExtendedFileDialog {
public:
    CDlgOpenArchive(const QString& libraryPath, const QString& start, QWidget* parent)
        : ExtendedFileDialog(AcceptOpen, ToNameFilters(LoadString(ids::ArchiveFilter)), parent),
          m_libraryPath(libraryPath)
    {
        QFileInfo(start).isDir() ? setDirectory(start) : selectFile(start);
        setDefaultSuffix(kArchiveExtension);
        ConnectHelp(*this, kOpenArchiveTopic);

        QPushButton* preview =
            Buttons().addButton(LoadString(ids::PreviewArchiveButton), QDialogButtonBox::ActionRole);
        preview->setObjectName("previewArchive");
        preview->setAutoDefault(false);
        const auto enable = [this, preview] { preview->setEnabled(QFileInfo(ChosenFile()).isFile()); };
        enable();
        connect(&FileNameBox(), &QLineEdit::textChanged, preview, enable);
        connect(preview, &QPushButton::clicked, this, [this] {
            if (PreviewArchive(ChosenFile(), m_libraryPath, this))
                accept();
        });
    }

    void accept() override
    {
        if (const QString refusal = RefusalOfArchivePath(m_libraryPath, ChosenFile()); !refusal.isEmpty()) {
            ShowMessageBox(refusal);
            return;
        }
        ExtendedFileDialog::accept();
    }

private:
    QString m_libraryPath;
};

} // namespace

bool PreviewArchive(const QString& path, const QString& libraryPath, QWidget* parent)
{
    if (const QString refusal = RefusalOfArchivePath(libraryPath, path); !refusal.isEmpty()) {
        ReportMessageText(refusal);
        return false;
    }
    try {
        LibraryDatabase archive(path, sql::Access::ReadOnly);
        // A query that fails has queued the database's message.
        const auto albums = CAlbumSet(archive).QueryShelf();
        if (albums && albums->empty())
            ReportMessage(ids::AlbumNotFound);
        else if (auto pictures =
                     albums ? CAlbumPicSet(archive).QueryAlbum(albums->front().id) : std::nullopt) {
            const bool readable = CanReadArchiveTables(archive);
            const bool loadable = readable && CanReadAnyPicture(archive, *pictures);
            if (readable && !loadable)
                ReportMessageNumber(ids::PicturesNotRestored, std::ssize(*pictures));
            return CDlgPreviewArchive(archive, ArchivedAlbumWithinLimits(albums->front()),
                                      std::move(*pictures), loadable, parent)
                       .exec() == QDialog::Accepted;
        }
    } catch (const DatabaseError& error) {
        ReportException(error);
    }
    ReportMessageString(ids::CannotOpenArchive, ShownPath(path));
    return false;
}

std::optional<QString> ChooseArchiveFile(const QString& libraryPath, const QString& proposed, QWidget* parent)
{
    CDlgOpenArchive dialog(
        libraryPath, proposed.isEmpty() ? GetMediaLibrariesFolder().value_or(QString()) : proposed, parent);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.selectedFiles().value(0)) : std::nullopt;
}

} // namespace tessaly
