#include "shared/dialogs/fields/check_list_box.h"

#include <QMouseEvent>

namespace tessaly {

void CKVCheckListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidgetItem* item = itemAt(event->pos());
    if (event->button() != Qt::LeftButton || !item || !item->flags().testFlag(Qt::ItemIsEnabled))
        return;
    setFocus(Qt::MouseFocusReason);
    setCurrentItem(item);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// The list's own handling would toggle a second time after a click on the box itself.
void CKVCheckListBox::mouseReleaseEvent(QMouseEvent*) {}

} // namespace tessaly
