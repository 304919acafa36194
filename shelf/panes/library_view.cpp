#include "shelf/panes/library_view.h"

#include "shared/appearance/bookcase.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace tessaly {
namespace {

constexpr int kDoorMilliseconds = 160;

} // namespace

CLibraryView::CLibraryView(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_transfer(transfer)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(LabelBand::Height());
    setFocusPolicy(Qt::ClickFocus);
    setAcceptDrops(true);

    m_doors.setStartValue(0.0);
    m_doors.setEndValue(1.0);
    m_doors.setDuration(kDoorMilliseconds);
    connect(&m_doors, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    connect(&doc, &CShelfDoc::Reloaded, this, &CLibraryView::OnReloaded);
    connect(&doc, &CShelfDoc::CurrentShelfChanged, this, &CLibraryView::OnCurrentShelfChanged);
    connect(&doc.Shelves(), &ShelfList::Changed, this, &CLibraryView::OnShelvesChanged);
    OnReloaded();
}

void CLibraryView::OnReloaded()
{
    m_doors.stop();
    m_openId = m_doc.CurrentShelfId();
    m_band.EnsureVisible(0);
    OnShelvesChanged();
}

void CLibraryView::OnShelvesChanged()
{
    m_band.SetCount(m_doc.Shelves().Count());
    update();
}

void CLibraryView::OnCurrentShelfChanged(const QString& shelfId)
{
    m_closingId = std::exchange(m_openId, shelfId);
    m_band.EnsureVisible(m_doc.Shelves().IndexOf(shelfId));
    m_doors.stop();
    m_doors.start();
    update();
}

qreal CLibraryView::Opening(const QString& shelfId) const
{
    const qreal done = m_doors.state() == QAbstractAnimation::Running ? m_doors.currentValue().toReal() : 1;
    if (shelfId == m_openId)
        return done;
    return shelfId == m_closingId ? 1 - done : 0;
}

void CLibraryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBookcasePart(painter, BookcasePart::Background, rect());
    DrawBookcasePart(painter, BookcasePart::LeftEdge, {0, 0, kLeftEdgeWidth, height()});
    DrawBookcasePart(painter, BookcasePart::TopStrip, {0, 0, width(), kTopStripHeight});
    for (const Qt::ArrowType arrow : {Qt::LeftArrow, Qt::RightArrow}) {
        if (const QRect place = m_band.GetArrowRect(arrow); !place.isEmpty())
            DrawShelfArrow(painter, arrow, place.topLeft(), arrow == m_pressedArrow && m_arrowIsDown);
    }

    const QRect area = m_band.GetLabelArea();
    painter.setClipRect(area);
    for (int index = m_band.FirstVisible(); area.intersects(m_band.GetLabelRect(index)); ++index) {
        if (const CShelfItem* shelf = m_doc.Shelves().At(index))
            DrawShelfLabel(painter, m_band.GetLabelRect(index).topLeft(), shelf->name, Opening(shelf->id));
    }
}

void CLibraryView::resizeEvent(QResizeEvent*)
{
    m_band.SetWidth(width());
}

void CLibraryView::SelectShelfAt(int index)
{
    if (const CShelfItem* shelf = m_doc.Shelves().At(index))
        m_doc.SelectShelf(shelf->id);
}

bool CLibraryView::HandleKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    SelectShelfAt(m_doc.Shelves().IndexOf(m_doc.CurrentShelfId()) + (key == Qt::Key_Left ? -1 : 1));
    return true;
}

void CLibraryView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressedArrow = m_band.ArrowAt(event->pos());
    m_arrowIsDown = true;
    if (const auto index = m_band.LabelAt(event->pos())) {
        m_heldLabel = m_band.GetLabelRect(*index);
        m_heldLabel.setTop(0);
        SelectShelfAt(*index);
        m_heldShelfId = m_doc.CurrentShelfId();
    }
    update();
}

void CLibraryView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedArrow != Qt::NoArrow) {
        m_arrowIsDown = m_band.ArrowAt(event->pos()) == m_pressedArrow;
        update();
    } else if (event->buttons() & Qt::LeftButton) {
        DragIfLeft(event->pos());
    }
}

void CLibraryView::DragIfLeft(QPoint point)
{
    if (m_heldShelfId.isEmpty() || m_heldLabel.contains(point))
        return;
    const QString shelfId = std::exchange(m_heldShelfId, {});
    m_doors.stop();
    const QRect label(m_band.GetLabelRect(m_doc.Shelves().IndexOf(shelfId)).topLeft(), kShelfLabelSize);
    m_transfer.DragShelf(shelfId, *this, grab(label));
}

void CLibraryView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_band.ArrowAt(event->pos()) == m_pressedArrow)
        m_band.Scroll(m_pressedArrow);
    EndPress();
}

void CLibraryView::focusOutEvent(QFocusEvent*)
{
    EndPress();
}

void CLibraryView::EndPress()
{
    m_pressedArrow = Qt::NoArrow;
    m_heldShelfId.clear();
    update();
}

void CLibraryView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CLibraryView::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData& data = *event->mimeData();
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(data.hasFormat(MimeType(ClipFormat::Album)) ||
                       data.hasFormat(MimeType(ClipFormat::Shelf)));
}

void CLibraryView::dropEvent(QDropEvent* event)
{
    const auto index = m_band.DropTargetAt(event->position().toPoint());
    if (!index) {
        event->ignore();
        return;
    }

    const QString shelfId = m_doc.Shelves().At(*index)->id;
    const ShelfTransfer::ShelfDrop drop = m_transfer.DropOnShelf(*event->mimeData(), shelfId);
    event->setDropAction(Qt::MoveAction);
    event->setAccepted(drop.done);
    if (!drop.movedAlbumId.isEmpty()) {
        m_doc.SelectShelf(shelfId);
        emit AlbumMoved(drop.movedAlbumId);
    }
}

} // namespace tessaly
