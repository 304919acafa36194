#pragma once

#include "shared/automation/deferred_calls.h"
#include "shared/transfer/clip_block.h"
#include "shelf/document/shelf_doc.h"

#include <QPixmap>

namespace tessaly {

/// What dragging, dropping and pasting mean in the library. Albums and shelves are taken only from the drag
/// that this object is running, so both panes share one.
class ShelfTransfer {
public:
    explicit ShelfTransfer(CShelfDoc& doc) : m_doc(doc) {}

    /// Marks an album or a shelf as being dragged while it lives.
    class Dragging {
    public:
        Dragging(ShelfTransfer& transfer, ClipFormat format, const QString& id);
        ~Dragging() { m_transfer.m_dragged.reset(); }
        Q_DISABLE_COPY_MOVE(Dragging)

        std::unique_ptr<QMimeData> MakeData() const;

    private:
        ShelfTransfer& m_transfer;
    };

    /// These two return when the drag is over.
    void DragAlbum(const QString& albumId, QWidget& source, const QPixmap& image = {}, QPoint hotSpot = {});
    void DragShelf(const QString& shelfId, QWidget& source, const QPixmap& image = {}, QPoint hotSpot = {});

    /// Pictures are always a copy to the window system: see MoveTicket.
    static Qt::DropActions GetDropEffects(const QMimeData& data);

    /// `targetId` is empty for a drop beside the covers. Answers the album to select, or nothing when the
    /// drop is refused. Pictures are added from the event loop, so that their source needn't wait.
    std::optional<QString> DropOnAlbum(const QMimeData& data, const QString& targetId,
                                       Qt::KeyboardModifiers modifiers = {});
    /// Likewise from the clipboard, and at once.
    std::optional<QString> Paste(const QString& targetId);

    struct ShelfDrop {
        bool done = false;
        QString movedAlbumId; ///< when an album changed its shelf
    };
    /// An empty `targetId` is "All Albums".
    ShelfDrop DropOnShelf(const QMimeData& data, const QString& targetId);

private:
    void Drag(ClipFormat format, const QString& id, QWidget& source, const QPixmap& image, QPoint hotSpot);
    std::optional<QString> DraggedId(const QMimeData& data, ClipFormat format) const;
    std::optional<QString> ReorderAlbum(const QMimeData& data, const QString& targetId);
    bool ReorderShelf(const QString& shelfId, const QString& targetId);

    CShelfDoc& m_doc;
    std::optional<CPicClipBlock> m_dragged;
    DeferredCalls m_drops;
};

} // namespace tessaly
