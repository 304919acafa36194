#pragma once

#include "album/transfer/album_transfer.h"

class QDropEvent;

namespace tessaly {

class CAlbumBaseView;

/// Lets pictures be dragged out of a view and dropped on it; a drag that rests at its left or right edge
/// turns the pages.
class ViewDragDrop : public QObject {
public:
    /// For each new view, which owns the result. `transfer` must outlive the view's use.
    static void Install(CAlbumBaseView& view, AlbumTransfer& transfer);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Edge { None, Left, Right };

    ViewDragDrop(CAlbumBaseView& view, AlbumTransfer& transfer);

    bool Answer(QDropEvent& event) const;
    Edge EdgeAt(QPoint point) const;
    void RestAt(Edge edge);
    void OnDrop(QDropEvent& event);

    CAlbumBaseView& m_view;
    AlbumTransfer& m_transfer;
    Edge m_edge = Edge::None;
    QTimer m_pageTimer;
};

} // namespace tessaly
