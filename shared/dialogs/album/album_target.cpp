#include "shared/dialogs/album/album_target.h"

#include <QComboBox>

namespace tessaly {

void CAlbumTarget::FillCombo(QComboBox& combo, const QString& name) const
{
    combo.addItems(mayChoose ? albumNames : QStringList(currentName));
    combo.setCurrentIndex(std::max(0, combo.findText(name, Qt::MatchFixedString)));
}

} // namespace tessaly
