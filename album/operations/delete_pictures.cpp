#include "album/operations/delete_pictures.h"

#include "resources/strings/album_operations.h"
#include "shared/support/art.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "ui_delete_file_dialog.h"
#include "ui_delete_pictures_dialog.h"

#include <QStyle>

namespace tessaly {
namespace {

constexpr HelpTopic kDeletePicturesTopic{132};
constexpr HelpTopic kDeleteFileTopic{17777};

template <typename Form>
class DeleteDialog : public QDialog {
public:
    DeleteDialog(HelpTopic topic, QWidget* parent) : QDialog(parent)
    {
        ui.setupUi(this);
        ConnectHelp(*this, topic);
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        ui.icon->setPixmap(Icon("dialog-warning").pixmap(iconSize));
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

    Form ui;
};

std::optional<Disposal> AskDisposal(const CAlbumDoc& doc, const QString& text, QWidget* parent)
{
    DeleteDialog<Ui::DeletePicturesDialog> dialog(kDeletePicturesTopic, parent);
    dialog.ui.text->setText(text);
    if (doc.IsDeletedPictures()) {
        dialog.ui.moveToDeleted->setEnabled(false);
        dialog.ui.deletePictures->setChecked(true);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (dialog.ui.moveToDeleted->isChecked())
        return Disposal::MoveToDeleted;
    return dialog.ui.deleteFiles->isChecked() ? Disposal::DeleteWithFile : Disposal::Delete;
}

} // namespace

void DeleteSelection(CAlbumDoc& doc, QWidget* parent)
{
    const QStringList picIds = doc.Selection().SelectedIds();
    if (picIds.isEmpty() || !doc.CheckWritable())
        return;

    std::optional<Disposal> disposal;
    if (picIds.size() > 1)
        disposal = AskDisposal(
            doc, FormatString(ids::AboutToDeletePictures, {QString::number(picIds.size())}), parent);
    else if (doc.IsDeletedPictures())
        disposal = AskFinalRemoval(doc, picIds.first(), parent);
    else
        disposal = AskDisposal(doc, LoadString(ids::AboutToDeleteOnePicture), parent);
    if (disposal)
        RemoveWithProgress(doc, picIds, *disposal);
}

void DeleteAll(CAlbumDoc& doc, QWidget* parent)
{
    const QStringList picIds = doc.Pictures().Ids();
    if (picIds.isEmpty() || !doc.CheckWritable())
        return;
    if (const auto disposal = AskDisposal(doc, LoadString(ids::AboutToDeleteAllPictures), parent))
        RemoveWithProgress(doc, picIds, *disposal);
}

std::optional<Disposal> AskFinalRemoval(CAlbumDoc& doc, const QString& picId, QWidget* parent)
{
    if (!CKVPicSet(doc.Database()).ReadLink(picId)) {
        const bool yes = Ask({.text = LoadString(ids::ConfirmDeletePicture)}) == QMessageBox::Yes;
        return yes ? std::optional(Disposal::Delete) : std::nullopt;
    }
    DeleteDialog<Ui::DeleteFileDialog> dialog(kDeleteFileTopic, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.ui.deleteFile->isChecked() ? Disposal::DeleteWithFile : Disposal::Delete;
}

qsizetype RemoveWithProgress(CAlbumDoc& doc, const QStringList& picIds, Disposal disposal)
{
    CDlgProgress progress(ids::DeletePicturesTitle, StringId::None, Animation::Delete, StopButton::Shown);
    progress.SetStatus(FormatString(ids::DeletingPictures, {doc.Album().name}));
    progress.SetRange(0, static_cast<int>(picIds.size()));
    progress.Create();
    return doc.RemovePictures(picIds, disposal, [&](qsizetype done) {
        progress.SetPos(static_cast<int>(done));
        return !progress.IsCancelled();
    });
}

} // namespace tessaly
