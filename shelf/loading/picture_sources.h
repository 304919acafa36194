#pragma once

#include "shelf/document/shelf_doc.h"

namespace tessaly {

/// Lets the plug-in ask its questions here, then has the chosen album's program execute it. `selected` is
/// proposed as that album, and may be null.
void RunPictureSourcePlugIn(CShelfDoc& doc, QWidget* window, const QString& classId,
                            const CAlbumItem* selected);

} // namespace tessaly
