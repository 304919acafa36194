#pragma once

#include "shared/database/album_limits.h"
#include "shared/database/field_names.h"

class QLineEdit;
class QWidget;

namespace tessaly {

struct AlbumEdits {
    /// The edited record, for the caller to write; nothing after Cancel or when nothing in it differs.
    std::optional<CAlbumRecord> record;
    /// Field names are written at once, so these two hold however the sheet was closed.
    bool namesChanged = false;
    bool defaultsChanged = false;
};

/// Shows the album properties sheet.
AlbumEdits EditProperties(const CAlbumRecord& album, const CAlbumSet& albums, CFieldNameMap& names,
                          QWidget* parent = nullptr);

/// Puts the name in an album's name box, which from then on holds one line (OnOneLine) however text comes
/// into it, and at most kMaxTypedAlbumName characters unless the name was longer.
void SetAlbumNameEdit(QLineEdit& edit, const QString& name);

/// Whether the typed name is one that the album `albumId`, or a new one, may have. If not, the reason is
/// queued and the edit gets the focus.
bool CheckAlbumName(QLineEdit& edit, const CAlbumSet& albums, const QString& albumId = {});

} // namespace tessaly
