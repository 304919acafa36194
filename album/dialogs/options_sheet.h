#pragma once

#include "album/document/view_fields.h"

namespace tessaly {

class CAlbumDoc;

/// The Options command. `shownView` is the view whose data fields are listed first.
void DoOptions(CAlbumDoc& doc, ViewSize shownView, QWidget* parent = nullptr);

} // namespace tessaly
