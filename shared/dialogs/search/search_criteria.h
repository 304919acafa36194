#pragma once

#include "shared/dialogs/album/album_target.h"
#include "shared/dialogs/fields/field_choosers.h"

#include <QDateTime>

namespace tessaly {

class CDlgProgress;

enum class SearchKind : int { Date = 0, Keywords = 1 };

/// One search for pictures in the albums.
struct CSearchCriteria {
    static constexpr int kNotCounted = -1;

    SearchKind kind = SearchKind::Keywords;
    QString keywords;
    bool matchAll = false;
    /// At most nine.
    DataFieldIds fields;
    /// Where the dialog finds the names of the data fields; may be null.
    LibraryDatabase* database = nullptr;
    /// What the dialog offers when it is given no target.
    QStringList albumNames;
    QDateTime dateFrom;
    QDateTime dateTo;
    /// Empty for all albums. The dialog gives the album's name, which the search replaces by its id.
    QString album;
    int hitCount = kNotCounted;
    /// Of the running search.
    CDlgProgress* progress = nullptr;

    /// The "Search in Albums" dialog, which starts with the last search. Nothing changes after Cancel.
    bool DoSearchDialog(CAlbumTarget& target, QWidget* parent = nullptr);
    bool DoSearchDialog(QWidget* parent = nullptr);
};

} // namespace tessaly
