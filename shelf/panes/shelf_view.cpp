// What the albums pane shows: its list, its selection, scrolling and painting.

#include "shelf/panes/shelf_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace tessaly {
namespace {

using namespace album_stack;

constexpr int kIdealHeight = 250;
constexpr int kScrollBarRoom = 20;
constexpr int kLinesAcrossCell = 8;

/// Moves the range's start by the least amount that takes in `first` to `last`, or failing that `first`.
void ScrollToInclude(QScrollBar& bar, int extent, int first, int last)
{
    bar.setValue(std::min(first, std::max(bar.value(), last + 1 - extent)));
}

} // namespace

CShelfView::CShelfView(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent)
    : QAbstractScrollArea(parent), m_albums(doc.Albums()), m_transfer(transfer)
{
    setFrameShape(QFrame::NoFrame);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAcceptDrops(true);
    horizontalScrollBar()->setSingleStep(kCellWidth / kLinesAcrossCell);
    verticalScrollBar()->setSingleStep(kRowHeight);

    connect(&doc, &CShelfDoc::Reloaded, this, &CShelfView::OnListReplaced);
    connect(&doc, &CShelfDoc::CurrentShelfChanged, this, &CShelfView::OnListReplaced);
    connect(&m_albums, &AlbumList::AlbumInserted, this, &CShelfView::OnAlbumInserted);
    connect(&m_albums, &AlbumList::AlbumRemoved, this, &CShelfView::OnAlbumRemoved);
    connect(&m_albums, &AlbumList::AlbumChanged, viewport(), qOverload<>(&QWidget::update));
    connect(&m_albums, &AlbumList::ShowAlbum, this, [this](const QString& albumId) { ShowAlbum(albumId); });
    OnListReplaced();
}

void CShelfView::OnListReplaced()
{
    UpdateScrollSizes();
    m_selectedId.clear();
    PickVisibleSelection();
}

void CShelfView::OnAlbumInserted()
{
    const bool hadBars = verticalScrollBar()->maximum() > 0 || horizontalScrollBar()->maximum() > 0;
    UpdateScrollSizes();
    const bool barCoversButtons =
        verticalScrollBar()->maximum() > 0 &&
        width() - verticalScrollBar()->sizeHint().width() < TotalSize(Count()).width();
    if (!hadBars && barCoversButtons)
        window()->resize(window()->size() + QSize(kScrollBarRoom, 0));
}

void CShelfView::OnAlbumRemoved()
{
    if (SelectedRow() < 0)
        SelectAlbum({});
    UpdateScrollSizes();
}

void CShelfView::resizeEvent(QResizeEvent*)
{
    UpdateScrollSizes();
}

void CShelfView::UpdateScrollSizes()
{
    const QSize view = viewport()->size();
    const QSize hidden = (TotalSize(Count()) - view).expandedTo({0, 0});
    horizontalScrollBar()->setMaximum(hidden.width());
    horizontalScrollBar()->setPageStep(std::max(kScrollBarRoom, view.width() - kScrollBarRoom));
    verticalScrollBar()->setMaximum(hidden.height());
    verticalScrollBar()->setPageStep(std::max(1, view.height() / kRowHeight - 1) * kRowHeight);
    viewport()->update();
}

QSize CShelfView::sizeHint() const
{
    return TotalSize(Count()).expandedTo({0, kIdealHeight});
}

QRect CShelfView::VisibleRect() const
{
    return {QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size()};
}

int CShelfView::Count() const
{
    return static_cast<int>(m_albums.Shown().size());
}

int CShelfView::SelectedRow() const
{
    return m_albums.ShownIndexOf(m_selectedId);
}

CAlbumItem* CShelfView::SelectedAlbum() const
{
    return m_albums.Find(m_selectedId);
}

void CShelfView::SelectAlbum(const QString& albumId)
{
    m_selectedId = m_albums.ShownIndexOf(albumId) >= 0 ? albumId : QString();
    viewport()->update();
}

void CShelfView::SelectRow(int row)
{
    if (const CAlbumItem* album = m_albums.ShownAt(row))
        SelectAlbum(album->Id());
}

void CShelfView::ShowAlbum(const QString& albumId, Visibility visibility)
{
    ShowRow(m_albums.ShownIndexOf(albumId), visibility);
}

void CShelfView::ShowRow(int row, Visibility visibility)
{
    if (!m_albums.ShownAt(row))
        return;
    SelectRow(row);
    const QRect cell = GetAlbumRect(row);
    if (visibility == Visibility::Partly && VisibleRect().intersects(cell))
        return;
    ScrollToInclude(*verticalScrollBar(), viewport()->height(), cell.top(), cell.bottom());
    ScrollToInclude(*horizontalScrollBar(), viewport()->width(), cell.left(), cell.right());
}

void CShelfView::PickVisibleSelection()
{
    SelectRow(PickVisibleRow(SelectedRow(), VisibleRect(), Count()));
}

bool CShelfView::HandleKey(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        verticalScrollBar()->triggerAction(key == Qt::Key_PageUp ? QScrollBar::SliderPageStepSub
                                                                 : QScrollBar::SliderPageStepAdd);
        PickVisibleSelection();
        return true;
    case Qt::Key_Home:
        ShowRow(0);
        return true;
    case Qt::Key_End:
        ShowRow(Count() - 1);
        return true;
    case Qt::Key_Up:
        ShowRow(SelectedRow() - 1);
        return true;
    case Qt::Key_Down:
        ShowRow(SelectedRow() + 1);
        return true;
    default:
        return false;
    }
}

void CShelfView::keyPressEvent(QKeyEvent* event)
{
    // Left and Right are for the other pane, not for the scroll bar.
    event->setAccepted(HandleKey(event->key()));
}

void CShelfView::paintEvent(QPaintEvent* event)
{
    const QPoint origin = VisibleRect().topLeft();
    const QRect area = event->rect().translated(origin);
    QPainter painter(viewport());
    painter.translate(-origin);

    DrawBookcasePart(painter, BookcasePart::Background, area);
    DrawBookcasePart(painter, BookcasePart::LeftEdge, {0, area.top(), kLeftEdgeWidth, area.height()});
    DrawBookcasePart(painter, BookcasePart::RightEdge,
                     {kLeftEdgeWidth + kCoverSize.width(), area.top(), kRightEdgeWidth, area.height()});
    for (int row = area.top() / kRowHeight; row <= area.bottom() / kRowHeight && row < Count(); ++row)
        PaintAlbum(painter, row);
    DrawBookcasePart(painter, BookcasePart::ShelfBottom, {GetAlbumRect(Count()).topLeft(), kShelfBottomSize});
}

void CShelfView::PaintAlbum(QPainter& painter, int row) const
{
    const CAlbumItem& album = *m_albums.ShownAt(row);
    const bool selected = album.Id() == m_selectedId;
    DrawAlbumCover(painter, AppearanceOf(album.GetType()), GetAlbumRect(row).topLeft(), album.GetName(),
                   selected);
    for (const Indicator button : kButtons) {
        DrawIndicator(painter, button, GetButtonRect(button, row).topLeft(),
                      selected && m_buttonIsDown && m_pressedButton == button);
    }
}

} // namespace tessaly
