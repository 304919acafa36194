#pragma once

#include "shelf/operations/shelf_transfer.h"
#include "shelf/panes/label_band.h"

#include <QVariantAnimation>
#include <QWidget>

namespace tessaly {

/// The upper pane: a row of compartments, one for each shelf. That of the current shelf stands open.
class CLibraryView : public QWidget {
    Q_OBJECT

public:
    CLibraryView(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent = nullptr);

    const LabelBand& Band() const { return m_band; }

    /// Left and Right; false for any other key.
    bool HandleKey(int key);

signals:
    /// The album was dropped on another shelf, which is the current one by now.
    void AlbumMoved(const QString& albumId);

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void OnReloaded();
    void OnShelvesChanged();
    void OnCurrentShelfChanged(const QString& shelfId);

    void SelectShelfAt(int index);
    qreal Opening(const QString& shelfId) const;
    void DragIfLeft(QPoint point);
    void EndPress();

    CShelfDoc& m_doc;
    ShelfTransfer& m_transfer;
    LabelBand m_band;

    QString m_openId;
    QString m_closingId;
    QVariantAnimation m_doors; ///< from 0 to 1, while one door opens and the other closes

    Qt::ArrowType m_pressedArrow = Qt::NoArrow;
    bool m_arrowIsDown = false;
    QString m_heldShelfId; ///< is dragged once the pointer leaves its label
    QRect m_heldLabel;
};

} // namespace tessaly
