#include "shared/dialogs/picture/pic_dialog.h"

#include "shared/support/message_box.h"

namespace tessaly {

CPicDialog::CPicDialog(QWidget* parent) : QDialog(parent ? parent : DialogOwner()) {}

const CPicture* CPicDialog::GetPicture(const CPicButton&) const
{
    return nullptr;
}

void CPicDialog::OnPictureClicked(CPicButton&, QPoint) {}

void CPicDialog::OnPointPicked(CPicButton&, QPoint) {}

} // namespace tessaly
