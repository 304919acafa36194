// What the pointer does in the albums pane: clicks, the buttons, tips, drags and drops.

#include "resources/strings/library_app.h"
#include "shared/support/resource_library.h"
#include "shelf/panes/shelf_view.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>

namespace tessaly {
namespace {

using namespace album_stack;

constexpr int kDragScrollMargin = 11;
constexpr int kDragScrollMilliseconds = 30;
constexpr int kDragScrollStep = kRowHeight / 3;

/// A dragged cover hangs beside the pointer, so that the target stays in sight.
constexpr QPoint kDragHotSpot(-8, -8);

Qt::DropAction ChooseDropAction(const QDropEvent& event)
{
    const QMimeData& data = *event.mimeData();
    if (data.hasFormat(MimeType(ClipFormat::Shelf)))
        return Qt::IgnoreAction;
    const Qt::DropActions offered = ShelfTransfer::GetDropEffects(data) & event.possibleActions();
    const bool prefersCopy = event.modifiers() & Qt::ControlModifier || !(offered & Qt::MoveAction);
    if (offered & Qt::CopyAction && prefersCopy)
        return Qt::CopyAction;
    return offered & Qt::MoveAction ? Qt::MoveAction : Qt::IgnoreAction;
}

bool OfferDropAction(QDropEvent& event)
{
    const Qt::DropAction action = ChooseDropAction(event);
    event.setDropAction(action);
    event.setAccepted(action != Qt::IgnoreAction);
    return event.isAccepted();
}

} // namespace

std::optional<Hit> CShelfView::HitTest(QPoint viewportPoint) const
{
    return album_stack::HitTest(viewportPoint + VisibleRect().topLeft(), Count());
}

QRect CShelfView::ToViewport(const QRect& rect) const
{
    return rect.translated(-VisibleRect().topLeft());
}

void CShelfView::mousePressEvent(QMouseEvent* event)
{
    const auto hit = HitTest(event->pos());
    if (!hit || event->button() != Qt::LeftButton)
        return;
    SelectRow(hit->row);
    m_pressedButton = hit->button;
    m_buttonIsDown = true;
    m_holdsCover = !hit->button && !SelectedAlbum()->IsDeletedPictures();
}

void CShelfView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
    const auto hit = HitTest(event->pos());
    if (hit && !hit->button && event->button() == Qt::LeftButton) {
        EndPress();
        emit OpenRequested();
    }
}

bool CShelfView::IsOverPressedButton(QPoint viewportPoint) const
{
    const auto hit = HitTest(viewportPoint);
    return m_pressedButton && hit && hit->button == m_pressedButton;
}

void CShelfView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedButton) {
        m_buttonIsDown = IsOverPressedButton(event->pos());
        viewport()->update(ToViewport(GetAlbumRect(SelectedRow())));
    } else if (m_holdsCover && event->buttons() & Qt::LeftButton) {
        DragIfLeft(event->pos());
    }
}

void CShelfView::DragIfLeft(QPoint viewportPoint)
{
    const QRect cell = ToViewport(GetAlbumRect(SelectedRow()));
    if (!SelectedAlbum() || cell.contains(viewportPoint))
        return;
    EndPress();
    m_transfer.DragAlbum(QString(m_selectedId), *this, viewport()->grab({cell.topLeft(), kCoverSize}),
                         kDragHotSpot);
}

void CShelfView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto clicked = IsOverPressedButton(event->pos()) ? m_pressedButton : std::nullopt;
    EndPress();
    if (clicked == Indicator::Open)
        emit OpenRequested();
    else if (clicked == Indicator::Properties)
        emit PropertiesRequested();
}

void CShelfView::focusOutEvent(QFocusEvent*)
{
    EndPress();
}

void CShelfView::EndPress()
{
    m_pressedButton.reset();
    m_holdsCover = false;
    viewport()->update();
}

void CShelfView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard && SelectedAlbum()) {
        ShowRow(SelectedRow());
        emit ContextMenuRequested(viewport()->mapToGlobal(ToViewport(GetAlbumRect(SelectedRow())).center()));
    } else if (const auto hit = HitTest(event->pos()); hit && !hit->button) {
        SelectRow(hit->row);
        emit ContextMenuRequested(event->globalPos());
    }
}

bool CShelfView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    ShowToolTip(*static_cast<QHelpEvent*>(event));
    return true;
}

void CShelfView::ShowToolTip(const QHelpEvent& event)
{
    const auto hit = HitTest(event.pos());
    if (!hit || !hit->button)
        return;
    const StringId tip = hit->button == Indicator::Open ? ids::OpenAlbumTip : ids::AlbumPropertiesTip;
    QToolTip::showText(event.globalPos(), LoadString(tip), viewport(),
                       ToViewport(GetButtonRect(*hit->button, hit->row)));
}

void CShelfView::dragEnterEvent(QDragEnterEvent* event)
{
    OfferDropAction(*event);
}

void CShelfView::dragMoveEvent(QDragMoveEvent* event)
{
    if (OfferDropAction(*event))
        ScrollWhileNearEdge(event->position().toPoint());
}

void CShelfView::ScrollWhileNearEdge(QPoint viewportPoint)
{
    const bool nearTop = viewportPoint.y() < kDragScrollMargin;
    const bool nearBottom = viewportPoint.y() >= viewport()->height() - kDragScrollMargin;
    m_dragScrollStep = nearTop ? -kDragScrollStep : kDragScrollStep;
    if (!nearTop && !nearBottom)
        m_dragScroll.stop();
    else if (!m_dragScroll.isActive())
        m_dragScroll.start(kDragScrollMilliseconds, this);
}

void CShelfView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dragScroll.timerId())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + m_dragScrollStep);
}

void CShelfView::dragLeaveEvent(QDragLeaveEvent*)
{
    m_dragScroll.stop();
}

void CShelfView::dropEvent(QDropEvent* event)
{
    m_dragScroll.stop();
    if (!OfferDropAction(*event))
        return;

    const auto hit = HitTest(event->position().toPoint());
    const QString targetId = hit && !hit->button ? m_albums.ShownAt(hit->row)->Id() : QString();
    const auto albumId = m_transfer.DropOnAlbum(*event->mimeData(), targetId, event->modifiers());
    event->setAccepted(albumId.has_value());
    if (albumId)
        SelectAlbum(*albumId);
}

} // namespace tessaly
