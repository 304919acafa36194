#include "shelf/panes/library_splitter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tessaly {

CLibrarySplitter::CLibrarySplitter(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent)
    : QWidget(parent), m_shelves(new CLibraryView(doc, transfer, this)),
      m_albums(new CShelfView(doc, transfer, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(kTopStripHeight);
    layout->addWidget(m_shelves);
    layout->addWidget(m_albums);
    setFocusProxy(m_albums);

    connect(m_shelves, &CLibraryView::AlbumMoved, m_albums,
            [this](const QString& albumId) { m_albums->ShowAlbum(albumId); });
}

void CLibrarySplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawBookcasePart(painter, BookcasePart::TopStrip, {0, m_shelves->height(), width(), kTopStripHeight});
}

void CLibrarySplitter::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(m_shelves->HandleKey(event->key()) || m_albums->HandleKey(event->key()));
}

} // namespace tessaly
