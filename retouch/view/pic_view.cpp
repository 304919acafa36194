#include "retouch/view/pic_view.h"

#include <QDropEvent>
#include <QMimeData>

namespace tessaly {
namespace {

/// Accepts a list of files as a copy, and answers the first; empty for anything else.
QString AcceptFile(QDropEvent& event)
{
    const QString path = event.mimeData()->urls().value(0).toLocalFile();
    const bool accepted = !path.isEmpty() && event.possibleActions().testFlag(Qt::CopyAction);
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(accepted);
    return accepted ? path : QString();
}

} // namespace

CPicView::CPicView(const CPicDoc& doc, QWidget* parent) : CPicPreviewCtrl(parent), m_doc(doc)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setBackgroundRole(QPalette::Dark);
    setAcceptDrops(true);
    EnablePanning(true);

    connect(&doc, &CPicDoc::PictureChanged, this, &CPicView::ShowPicture);
    connect(&doc, &CPicDoc::PictureReplaced, this, [this] {
        ShowPicture();
        ZoomTo({});
    });
    ShowPicture();
}

void CPicView::ShowPicture()
{
    SetPicture(m_doc.Picture());
    SetScrolling(m_doc.HasPicture());
    setFocus();
}

void CPicView::ZoomTo(Zoom zoom)
{
    SetZoom(zoom);
    emit ZoomChanged();
}

QSize CPicView::ZoomedSize() const
{
    return GetZoom().Apply(m_doc.Picture().GetDimensions());
}

void CPicView::dragEnterEvent(QDragEnterEvent* event)
{
    AcceptFile(*event);
}

void CPicView::dragMoveEvent(QDragMoveEvent* event)
{
    AcceptFile(*event);
}

void CPicView::dropEvent(QDropEvent* event)
{
    if (const QString path = AcceptFile(*event); !path.isEmpty())
        emit FileDropped(path);
}

} // namespace tessaly
