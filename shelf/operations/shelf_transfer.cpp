#include "shelf/operations/shelf_transfer.h"

#include "platform/base/nested_dispatch.h"
#include "shelf/operations/receive_pictures.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace tessaly {
namespace {

bool Has(const QMimeData& data, ClipFormat format)
{
    return data.hasFormat(MimeType(format));
}

} // namespace

ShelfTransfer::Dragging::Dragging(ShelfTransfer& transfer, ClipFormat format, const QString& id)
    : m_transfer(transfer)
{
    m_transfer.m_dragged = CPicClipBlock{.format = format, .entries = {{.ownerId = id}}};
}

std::unique_ptr<QMimeData> ShelfTransfer::Dragging::MakeData() const
{
    auto data = std::make_unique<QMimeData>();
    m_transfer.m_dragged->AddTo(*data);
    return data;
}

void ShelfTransfer::DragAlbum(const QString& albumId, QWidget& source, const QPixmap& image, QPoint hotSpot)
{
    Drag(ClipFormat::Album, albumId, source, image, hotSpot);
}

void ShelfTransfer::DragShelf(const QString& shelfId, QWidget& source, const QPixmap& image, QPoint hotSpot)
{
    Drag(ClipFormat::Shelf, shelfId, source, image, hotSpot);
}

Qt::DropActions ShelfTransfer::GetDropEffects(const QMimeData& data)
{
    if (Has(data, ClipFormat::Album))
        return Qt::CopyAction | Qt::MoveAction;
    if (Has(data, ClipFormat::Shelf))
        return Qt::MoveAction;
    return OffersPictures(data) ? Qt::CopyAction : Qt::IgnoreAction;
}

std::optional<QString> ShelfTransfer::DropOnAlbum(const QMimeData& data, const QString& targetId,
                                                  Qt::KeyboardModifiers modifiers)
{
    if (Has(data, ClipFormat::Album))
        return ReorderAlbum(data, targetId);
    const CAlbumItem* target = m_doc.Albums().Find(targetId);
    if (!target || !OffersPictures(data) || !target->CheckWritable())
        return std::nullopt;
    m_drops.Post([this, targetId, incoming = IncomingPictures::From(data, modifiers)] {
        ReceivePictures(m_doc, targetId, incoming);
    });
    return targetId;
}

std::optional<QString> ShelfTransfer::Paste(const QString& targetId)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && OffersPictures(*data) && ReceivePictures(m_doc, targetId, IncomingPictures::From(*data)))
        return targetId;
    return std::nullopt;
}

ShelfTransfer::ShelfDrop ShelfTransfer::DropOnShelf(const QMimeData& data, const QString& targetId)
{
    if (m_doc.Shelves().IndexOf(targetId) < 0)
        return {};
    if (const auto shelfId = DraggedId(data, ClipFormat::Shelf))
        return {.done = ReorderShelf(*shelfId, targetId)};

    const auto albumId = DraggedId(data, ClipFormat::Album);
    const CAlbumItem* album = albumId ? m_doc.Albums().Find(*albumId) : nullptr;
    if (album && album->GetRecord().shelfId != targetId &&
        m_doc.Albums().MoveAlbumToShelf(*albumId, targetId))
        return {.done = true, .movedAlbumId = *albumId};
    return {};
}

void ShelfTransfer::Drag(ClipFormat format, const QString& id, QWidget& source, const QPixmap& image,
                         QPoint hotSpot)
{
    const NestedDispatch holdBackQueuedRequests;
    const Dragging dragging(*this, format, id);
    auto* drag = new QDrag(&source);
    drag->setMimeData(dragging.MakeData().release());
    drag->setPixmap(image);
    drag->setHotSpot(hotSpot);
    drag->exec(Qt::MoveAction);
}

std::optional<QString> ShelfTransfer::DraggedId(const QMimeData& data, ClipFormat format) const
{
    if (!m_dragged || m_dragged->format != format)
        return std::nullopt;
    const QString& id = m_dragged->entries.front().ownerId;
    const auto block = CPicClipBlock::From(data, format);
    return block && block->entries.front().ownerId == id ? std::optional(id) : std::nullopt;
}

/// An album takes the place of the one that it is dropped on: before it on the way up, after it on the way
/// down.
std::optional<QString> ShelfTransfer::ReorderAlbum(const QMimeData& data, const QString& targetId)
{
    const auto albumId = DraggedId(data, ClipFormat::Album);
    if (!albumId)
        return std::nullopt;
    AlbumList& albums = m_doc.Albums();
    const int target = albums.ShownIndexOf(targetId);
    const CAlbumItem* before = albums.ShownAt(target > albums.ShownIndexOf(*albumId) ? target + 1 : target);
    return albums.MoveAlbum(*albumId, before ? before->Id() : QString()) ? albumId : std::nullopt;
}

bool ShelfTransfer::ReorderShelf(const QString& shelfId, const QString& targetId)
{
    ShelfList& shelves = m_doc.Shelves();
    const int target = shelves.IndexOf(targetId);
    const CShelfItem* before = shelves.At(target > shelves.IndexOf(shelfId) ? target + 1 : target);
    return shelves.MoveShelf(shelfId, before ? std::optional(before->id) : std::nullopt);
}

} // namespace tessaly
