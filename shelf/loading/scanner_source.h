#pragma once

#include "shelf/document/shelf_doc.h"

namespace tessaly {

/// Asks for an album and how to store, then has that album's program scan. `selected` is proposed as the
/// album, and may be null.
void OnTwainSource(CShelfDoc& doc, QWidget* window, const QString& source, const CAlbumItem* selected);

} // namespace tessaly
