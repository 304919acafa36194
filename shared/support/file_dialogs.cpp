#include "shared/support/file_dialogs.h"

#include "resources/strings/general.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

#include <QFileIconProvider>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QTreeView>

namespace tessaly {
namespace {

constexpr QSize kDialogSize{780, 500};

/// Without a desktop environment Qt gives every file the icon of a text.
class IconsByType : public QObject, public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    using QObject::QObject;

    QIcon icon(const QFileInfo& file) const override
    {
        if (file.isFile()) {
            const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
            if (QIcon::hasThemeIcon(type.iconName()))
                return QIcon::fromTheme(type.iconName());
        }
        return QFileIconProvider::icon(file);
    }
};

QWidget* OwnerOf(const FileDialogOptions& options)
{
    return options.parent ? options.parent : DialogOwner();
}

/// Qt's own widths cut off the sizes, types and dates.
void WidenColumns(const QFileDialog& dialog)
{
    constexpr int kSidebarWidth = 130;
    dialog.findChild<QWidget*>("sidebar")->setMinimumWidth(kSidebarWidth);

    QHeaderView* header = dialog.findChild<QTreeView*>("treeView")->header();
    header->setStretchLastSection(false);
    int column = 0;
    header->setSectionResizeMode(column, QHeaderView::Stretch);
    for (const char* widest : {"1,000.00 MiB", "Portable bitmap", "30 May 2000 00:00:00"})
        header->resizeSection(++column, dialog.fontMetrics().horizontalAdvance(QString(widest) + "000"));
}

/// Stays open, with a message, when the chosen file is refused.
class RefusingFileDialog : public QFileDialog {
public:
    RefusingFileDialog(QWidget* parent, std::function<QString(const QString&)> refusal)
        : QFileDialog(parent), m_refusal(std::move(refusal))
    {
    }

    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        if (const QString text = chosen.isEmpty() ? QString() : m_refusal(chosen); !text.isEmpty()) {
            ShowMessageBox(text);
            return;
        }
        QFileDialog::accept();
    }

private:
    std::function<QString(const QString&)> m_refusal;
};

std::optional<QString> Run(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> AskFileName(QFileDialog::AcceptMode mode, const FileDialogOptions& options)
{
    QFileDialog dialog(OwnerOf(options));
    SetUpFileDialog(dialog, mode, options);
    return Run(dialog);
}

} // namespace

QStringList ToNameFilters(const QString& filter)
{
    const QStringList fields = filter.split('|');
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < fields.size() && !fields[i].isEmpty(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : fields[i + 1].split(';', Qt::SkipEmptyParts))
            patterns += pattern.trimmed() == "*.*" ? "*" : pattern.trimmed();
        nameFilters += fields[i] + " (" + patterns.join(' ') + ')';
    }
    return nameFilters;
}

void SetUpFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode, const FileDialogOptions& options)
{
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setIconProvider(new IconsByType(&dialog));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(options.defaultExtension);
    dialog.resize(kDialogSize);
    WidenColumns(dialog);
    if (!options.caption.isEmpty())
        dialog.setWindowTitle(options.caption);
    if (!options.filter.isEmpty())
        dialog.setNameFilters(ToNameFilters(options.filter));

    if (QFileInfo(options.path).isDir())
        dialog.setDirectory(options.path);
    else if (!options.path.isEmpty())
        dialog.selectFile(options.path);
}

std::optional<QString> AskOpenFileName(const FileDialogOptions& options)
{
    return AskFileName(QFileDialog::AcceptOpen, options);
}

std::optional<QString> AskSaveFileName(const FileDialogOptions& options)
{
    if (!options.refusal)
        return AskFileName(QFileDialog::AcceptSave, options);
    RefusingFileDialog dialog(OwnerOf(options), options.refusal);
    SetUpFileDialog(dialog, QFileDialog::AcceptSave, options);
    return Run(dialog);
}

std::optional<QString> AskFolder(const FileDialogOptions& options)
{
    QFileDialog dialog(OwnerOf(options));
    SetUpFileDialog(dialog, QFileDialog::AcceptOpen, options);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (options.caption.isEmpty())
        dialog.setWindowTitle(LoadString(ids::ChooseDirectoryTitle));
    for (const char* filterControl : {"fileTypeLabel", "fileTypeCombo"})
        dialog.findChild<QWidget*>(filterControl)->hide();
    return Run(dialog);
}

} // namespace tessaly
