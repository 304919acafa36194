#pragma once

// Printing as a program's commands see it. Print Setup is in printing/output/print_setup.h.

#include "printing/pages/pages.h"

namespace tessaly {

enum class PrintCommand {
    Print,   ///< asks with the wizard first
    Preview, ///< these two use the stored settings
    PrintDirect,
};

/// An album as it is when the command starts.
struct PrintableAlbum {
    LibraryDatabase& database;
    const CFieldNameMap& fieldNames;
    QString title;
    QStringList picIds;
    QStringList selectedIds; ///< in the album's order
    QString currentId;       ///< shown in the layout editor; may be empty
};

void PrintAlbum(PrintCommand command, const PrintableAlbum& album, QWidget* owner);

/// A single picture has no report, no data fields and no page numbers.
void PrintPicture(PrintCommand command, const CPicture& picture, const QString& title, QWidget* owner);

} // namespace tessaly
