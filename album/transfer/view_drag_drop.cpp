#include "album/transfer/view_drag_drop.h"

#include "album/views/album_base_view.h"

#include <QDropEvent>

namespace tessaly {
namespace {

constexpr int kEdgeWidth = 28;
/// Long enough to cross the edge without turning a page, and to see each page.
constexpr std::chrono::milliseconds kPageInterval{800};

} // namespace

void ViewDragDrop::Install(CAlbumBaseView& view, AlbumTransfer& transfer)
{
    view.installEventFilter(new ViewDragDrop(view, transfer));
    view.setAcceptDrops(true);
}

ViewDragDrop::ViewDragDrop(CAlbumBaseView& view, AlbumTransfer& transfer)
    : QObject(&view), m_view(view), m_transfer(transfer)
{
    connect(&view, &CAlbumBaseView::DragRequested, this,
            [this](const QString& picId) { m_transfer.DoDrag(m_view, picId); });
    m_pageTimer.callOnTimeout([this] { m_edge == Edge::Left ? m_view.PrevPage() : m_view.NextPage(); });
}

bool ViewDragDrop::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto& drag = static_cast<QDropEvent&>(*event);
        RestAt(Answer(drag) ? EdgeAt(drag.position().toPoint()) : Edge::None);
        return true;
    }
    case QEvent::DragLeave:
        RestAt(Edge::None);
        return true;
    case QEvent::Drop:
        RestAt(Edge::None);
        OnDrop(static_cast<QDropEvent&>(*event));
        return true;
    default:
        return false;
    }
}

/// Always "copy": told "move", another program would delete the files that the album only links.
bool ViewDragDrop::Answer(QDropEvent& event) const
{
    const CAlbumDoc& doc = m_transfer.Document();
    const bool welcome = doc.IsLoaded() && !doc.Album().readOnly &&
                         event.possibleActions().testFlag(Qt::CopyAction) &&
                         OffersPictures(*event.mimeData());
    event.setDropAction(welcome ? Qt::CopyAction : Qt::IgnoreAction);
    event.setAccepted(welcome);
    return welcome;
}

ViewDragDrop::Edge ViewDragDrop::EdgeAt(QPoint point) const
{
    if (point.x() < kEdgeWidth)
        return Edge::Left;
    return point.x() >= m_view.width() - kEdgeWidth ? Edge::Right : Edge::None;
}

void ViewDragDrop::RestAt(Edge edge)
{
    if (std::exchange(m_edge, edge) != edge)
        edge == Edge::None ? m_pageTimer.stop() : m_pageTimer.start(kPageInterval);
}

void ViewDragDrop::OnDrop(QDropEvent& event)
{
    if (!Answer(event))
        return;
    m_view.window()->raise();
    m_view.activateWindow();
    m_transfer.Drop(IncomingPictures::From(*event.mimeData(), event.modifiers()),
                    m_view.PictureAt(event.position().toPoint()));
}

} // namespace tessaly
