#pragma once

// The three sizes of view. What lies where on their pages is the business of PageGeometry.

#include "album/views/album_base_view.h"

namespace tessaly {

/// Small: as many thumbnails as the window holds.
class CThumbView : public CAlbumBaseView {
    Q_OBJECT

public:
    explicit CThumbView(CAlbumDoc& doc, QWidget* parent = nullptr);

    /// Makes the window a strip of one row, `top` pixels down the screen, that reaches to the right edge of
    /// the work area. The view must have its place in the window's layout. A minimised window is left alone.
    void ShrinkFrame(int top);
};

/// Medium: two by two pictures, whatever the size of the window.
class CAlbumView : public CAlbumBaseView {
    Q_OBJECT

public:
    explicit CAlbumView(CAlbumDoc& doc, QWidget* parent = nullptr);
};

/// Large: one picture, as large as the window allows.
class CSingleView : public CAlbumBaseView {
    Q_OBJECT

public:
    explicit CSingleView(CAlbumDoc& doc, QWidget* parent = nullptr);
};

std::unique_ptr<CAlbumBaseView> CreateView(ViewSize size, CAlbumDoc& doc);

} // namespace tessaly
