#include "shared/dialogs/picture/open_picture_dialog.h"

#include "shared/dialogs/picture/file_format.h"
#include "shared/picture/format_table.h"
#include "shared/support/help.h"
#include "ui_open_preview_panel.h"
#include "ui_open_storage_panel.h"

#include <QComboBox>
#include <QLineEdit>

#include <pwd.h>

namespace tessaly {
namespace {

constexpr HelpTopic kOpenPictureHelp{16032};
constexpr HelpTopic kLoadPicturesHelp{16034};

bool IsPreviewable(const QString& path)
{
    using enum imaging::Format;
    const imaging::Format format = FormatOfFile(path);
    return format != Unknown && format != Gif && format != TiffLzw && format != TiffLzwCmyk &&
           format != TiffLzwYCbCr;
}

/// One name, or several in double quotes, as the name box holds them.
QStringList NamesInBox(const QString& text)
{
    if (!text.contains('"'))
        return text.isEmpty() ? QStringList() : QStringList{text};
    QStringList names;
    const QStringList parts = text.split('"');
    for (qsizetype quoted = 1; quoted < parts.size(); quoted += 2) {
        if (!parts[quoted].isEmpty())
            names << parts[quoted];
    }
    return names;
}

/// As the base class reads a typed name: "~" and "~/…" stand for the home folder, "~user/…" for that user's.
QString WithHomeExpanded(const QString& name)
{
    if (!name.startsWith('~'))
        return name;
    const qsizetype end = name.contains('/') ? name.indexOf('/') : name.size();
    if (end == 1)
        return QDir::homePath() + name.mid(1);
    const passwd* user = getpwnam(QFile::encodeName(name.mid(1, end - 1)).constData());
    return user ? QFile::decodeName(user->pw_dir) + name.mid(end) : name;
}

/// Where a typed name leads from the folder shown; an absolute name leads where it says.
QString TypedPath(const QDir& folder, const QString& name)
{
    return QDir::cleanPath(folder.absoluteFilePath(WithHomeExpanded(name)));
}

} // namespace

CImgOpenFileDialog::CImgOpenFileDialog(const OpenPictureOptions& options, FileMode mode, QWidget* parent)
    : ExtendedFileDialog(AcceptOpen, OpenNameFilters(), parent),
      m_preview(std::make_unique<Ui::OpenPreviewPanel>())
{
    setFileMode(mode);
    ConnectHelp(*this, mode == ExistingFiles ? kLoadPicturesHelp : kOpenPictureHelp);

    auto* previewPanel = new QWidget(this);
    m_preview->setupUi(previewPanel);
    m_preview->pane->SetCrossWhenEmpty(true);
    m_preview->showPreview->setChecked(options.preview);
    AddSidePanel(previewPanel);
    setTabOrder(&FileTypeBox(), m_preview->showPreview);

    if (options.storage) {
        auto* storagePanel = new QWidget(this);
        m_storage = std::make_unique<Ui::OpenStoragePanel>();
        m_storage->setupUi(storagePanel);
        m_storage->storeCopy->setChecked(options.storage->storeCopy);
        m_storage->storeThumbnail->setChecked(options.storage->storeThumbnail);
        AddRow(nullptr, storagePanel);
        setTabOrder(&FileTypeBox(), m_storage->storeCopy);
        setTabOrder(m_storage->storeCopy, m_storage->storeThumbnail);
    }

    StackButtonsUnderSidePanel(m_preview->pane->maximumWidth());

    connect(this, &QFileDialog::currentChanged, this, &CImgOpenFileDialog::SetCurrentFile);
    connect(this, &QFileDialog::directoryEntered, this, [this] { SetCurrentFile({}); });
    connect(&FileNameBox(), &QLineEdit::textEdited, this,
            [this](const QString& name) { SetCurrentFile(TypedPath(directory(), name)); });
    connect(m_preview->showPreview, &QCheckBox::toggled, this, &CImgOpenFileDialog::UpdatePreview);
}

CImgOpenFileDialog::~CImgOpenFileDialog() = default;

OpenPictureOptions CImgOpenFileDialog::Options() const
{
    OpenPictureOptions options{.preview = m_preview->showPreview->isChecked()};
    if (m_storage)
        options.storage = {m_storage->storeCopy->isChecked(), m_storage->storeThumbnail->isChecked()};
    return options;
}

void CImgOpenFileDialog::accept()
{
    // Folders and missing files are left to the base class, which enters the one and reports the other.
    if (fileMode() == ExistingFiles || !QFileInfo::exists(ChosenFile()) || IsPreviewable(ChosenFile()))
        QFileDialog::accept();
}

QStringList CImgOpenFileDialog::ChosenFiles() const
{
    // The base class answers only what its list shows of the typed names, and it hides pipes and devices:
    // every file that the user named is answered, so that the one who loads them can say why it could not.
    const QStringList names = NamesInBox(FileNameBox().text());
    if (names.isEmpty())
        return selectedFiles();
    QStringList paths;
    for (const QString& name : names)
        paths << TypedPath(directory(), name);
    return paths;
}

void CImgOpenFileDialog::SetCurrentFile(const QString& path)
{
    if (std::exchange(m_currentFile, path) != path)
        UpdatePreview();
}

void CImgOpenFileDialog::UpdatePreview()
{
    if (!m_preview->showPreview->isChecked()) {
        m_preview->pane->SetPicture({});
        return;
    }
    m_preview->pane->LoadPicture([path = m_currentFile](const imaging::DecodeOptions& options) {
        CPicture picture;
        return IsPreviewable(path) && picture.LoadFile(path, ReportErrors::No, options) ? picture
                                                                                        : CPicture();
    });
}

QStringList DoOpenPicturesDialog(OpenPictureOptions& options, QWidget* parent)
{
    CImgOpenFileDialog dialog(options, QFileDialog::ExistingFiles, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    options = dialog.Options();
    return dialog.ChosenFiles();
}

} // namespace tessaly
