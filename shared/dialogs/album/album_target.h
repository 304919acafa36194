#pragma once

#include <QStringList>

class QComboBox;

namespace tessaly {

/// The album that a search or a loading applies to, by name.
struct CAlbumTarget {
    /// Otherwise the current album is only shown.
    bool mayChoose = false;
    QStringList albumNames;
    QString currentName;
    /// Proposed for a new album.
    QString newName;

    // What the dialog starts with, and the user's answer.
    bool isNew = false;
    QString chosenName;

    /// Lists the albums on offer, and selects `name` or else the first.
    void FillCombo(QComboBox& combo, const QString& name) const;
};

} // namespace tessaly
