#pragma once

#include "album/document/album_doc.h"
#include "shared/automation/deferred_calls.h"
#include "shared/transfer/incoming_pictures.h"

namespace tessaly {

/// The clipboard and the drags of one document, which it must not outlive. It also takes the pictures that
/// the document deletes off the clipboard.
class AlbumTransfer : public QObject {
public:
    explicit AlbumTransfer(CAlbumDoc& doc);

    CAlbumDoc& Document() const { return m_doc; }

    // The commands, which work on the selection

    void Copy();
    /// The pictures go to Deleted Pictures; there, it only copies.
    void Cut();
    /// Ask again on QClipboard::dataChanged.
    static bool CanPaste();
    /// Before the current picture.
    void Paste();

    // Dragging

    /// Drags the selection and the clicked picture, which joins it. False when it refuses to.
    bool DoDrag(QWidget& source, const QString& clickedId);
    /// What such a drag carries; null when there is nothing to drag.
    std::unique_ptr<QMimeData> MakeDragData(const QString& clickedId);

    /// Adds or moves the pictures before `beforeId`, or to the end. False unless all of them arrived.
    bool Insert(const IncomingPictures& incoming, const QString& beforeId);
    /// The same once the drag has ended: its source gives up on a window that is slow to answer.
    void Drop(const IncomingPictures& incoming, const QString& beforeId);

private:
    std::unique_ptr<QMimeData> MakeData(const QStringList& picIds, const QString& currentId) const;
    bool Reorder(const QStringList& picIds, const QString& beforeId);
    bool CopyIn(const IncomingPictures& incoming, const QString& beforeId);
    bool InsertBitmap(const QImage& bitmap, const QString& beforeId);
    void RemoveMoved(const QStringList& picIds);

    CAlbumDoc& m_doc;
    MoveSource m_moves;
    DeferredCalls m_deferred{[this] { return m_doc.IsBusy(); }};
};

} // namespace tessaly
