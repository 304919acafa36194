#pragma once

class QWidget;

namespace tessaly {

class CAlbumDoc;

/// The Search in Albums command: asks what to look for and leaves the search to the controlling library.
/// Without one it does nothing.
void SearchInAlbums(CAlbumDoc& doc, QWidget* parent = nullptr);

} // namespace tessaly
