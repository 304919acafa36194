#pragma once

#include "shelf/operations/shelf_transfer.h"
#include "shelf/panes/album_stack.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>

namespace tessaly {

/// The lower pane: the albums of the current shelf, one cover above the other, of which one is selected.
class CShelfView : public QAbstractScrollArea {
    Q_OBJECT

public:
    CShelfView(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent = nullptr);

    /// Null when there is none.
    CAlbumItem* SelectedAlbum() const;
    /// An album that is not shown leaves nothing selected.
    void SelectAlbum(const QString& albumId);

    enum class Visibility { Partly, Fully };
    /// Selects the album, and scrolls no further than it takes to see it.
    void ShowAlbum(const QString& albumId, Visibility visibility = Visibility::Fully);

    /// The part of the album_stack that is in sight.
    QRect VisibleRect() const;
    QSize sizeHint() const override;

    /// Up, Down, Page Up, Page Down, Home and End; false for any other key.
    bool HandleKey(int key);

signals:
    /// These three are about the selected album.
    void OpenRequested();
    void PropertiesRequested();
    void ContextMenuRequested(QPoint globalPosition);

private:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void OnListReplaced();
    void OnAlbumInserted();
    void OnAlbumRemoved();
    void UpdateScrollSizes();

    int Count() const;
    int SelectedRow() const;
    void SelectRow(int row);
    void ShowRow(int row, Visibility visibility = Visibility::Fully);
    void PickVisibleSelection();
    void PaintAlbum(QPainter& painter, int row) const;

    std::optional<album_stack::Hit> HitTest(QPoint viewportPoint) const;
    QRect ToViewport(const QRect& rect) const;
    bool IsOverPressedButton(QPoint viewportPoint) const;
    void DragIfLeft(QPoint viewportPoint);
    void EndPress();
    void ShowToolTip(const QHelpEvent& event);
    void ScrollWhileNearEdge(QPoint viewportPoint);

    AlbumList& m_albums;
    ShelfTransfer& m_transfer;
    QString m_selectedId;

    std::optional<Indicator> m_pressedButton;
    bool m_buttonIsDown = false;
    bool m_holdsCover = false; ///< the selected album is dragged once the pointer leaves its cell
    QBasicTimer m_dragScroll;
    int m_dragScrollStep = 0;
};

} // namespace tessaly
