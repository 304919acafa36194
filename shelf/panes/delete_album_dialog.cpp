#include "shelf/panes/delete_album_dialog.h"

#include "resources/strings/library_app.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_delete_album_dialog.h"

#include <QPushButton>
#include <QStyle>

namespace tessaly {
namespace {

constexpr HelpTopic kTopic{16018};
constexpr QSize kIconSize{32, 32};

} // namespace

std::optional<Disposal> AskDeleteAlbum(const QString& albumName, QWidget* parent)
{
    QDialog dialog(parent);
    Ui::DeleteAlbumDialog ui;
    ui.setupUi(&dialog);
    ui.icon->setPixmap(dialog.style()
                           ->standardIcon(QStyle::SP_MessageBoxWarning)
                           .pixmap(kIconSize, dialog.devicePixelRatio()));
    ui.warning->setText(FormatString(ids::AboutToDeleteAlbum, {albumName}));
    ui.buttons->button(QDialogButtonBox::Yes)->setDefault(true);
    ConnectHelp(dialog, kTopic);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (ui.deleteFiles->isChecked())
        return Disposal::DeleteWithFile;
    return ui.deletePictures->isChecked() ? Disposal::Delete : Disposal::MoveToDeleted;
}

} // namespace tessaly
