#include "shared/dialogs/picture/replace_picture_dialog.h"

#include "resources/strings/general.h"
#include "resources/strings/picture_dialogs.h"
#include "shared/dialogs/picture/file_format.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_replace_picture_dialog.h"

#include <QFileInfo>
#include <QPushButton>
#include <QStyle>

namespace tessaly {

CDlgReplacePicture::CDlgReplacePicture(const QString& path, const CPicture& newPicture, QWidget* parent)
    : CPicDialog(parent)
{
    Ui::ReplacePictureDialog ui;
    ui.setupUi(this);
    ui.message->setText(LoadString(ids::FileAlreadyExists).arg(ShownPath(path)));
    ui.icon->setPixmap(style()
                           ->standardIcon(QStyle::SP_MessageBoxWarning)
                           .pixmap(style()->pixelMetric(QStyle::PM_MessageBoxIconSize)));
    ui.buttons->button(QDialogButtonBox::No)->setDefault(true);
    ui.buttons->button(QDialogButtonBox::No)->setFocus();

    ui.oldPicture->SetCrossWhenEmpty(true);
    ui.oldPicture->LoadPicture([path](const imaging::DecodeOptions& options) {
        CPicture picture;
        return picture.LoadFile(path, ReportErrors::Yes, options) ? picture : CPicture();
    });
    ui.newPicture->LoadPicture([newPicture](const imaging::DecodeOptions&) { return newPicture; });
}

bool ConfirmReplacement(const QString& path, const CPicture& newPicture, QWidget* parent)
{
    if (!QFileInfo::exists(path))
        return true;
    if (newPicture.IsValid() && FormatOfFile(path) != imaging::Format::Unknown)
        return CDlgReplacePicture(path, newPicture, parent).exec() == QDialog::Accepted;
    return Ask({.text = FormatString(ids::ReplaceExistingFile, {ShownPath(path)}),
                .defaultButton = QMessageBox::No,
                .icon = QMessageBox::Warning}) == QMessageBox::Yes;
}

} // namespace tessaly
