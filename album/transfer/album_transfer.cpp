#include "album/transfer/album_transfer.h"

#include "album/operations/delete_pictures.h"
#include "album/operations/load_files.h"
#include "platform/base/nested_dispatch.h"
#include "resources/strings/album_operations.h"
#include "resources/strings/transfer.h"
#include "shared/cache/pic_cache.h"
#include "shared/support/background_work.h"
#include "shared/support/messages.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"
#include "shared/transfer/picture_mime_data.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>

namespace tessaly {
namespace {

constexpr QSize kDragImageSize{96, 96};

/// Null when the picture isn't at hand.
QPixmap DragImage(CPicCache& cache, const QString& picId, qreal devicePixelRatio)
{
    const QImage image = cache.Lookup(picId).value_or(CachedPicture()).picture.ToImage();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(
        image.scaled(kDragImageSize * devicePixelRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

struct Copies {
    QStringList picIds; ///< for each picture that was tried; empty where it failed
    bool stopped = false;
    MessageRecords causes; ///< held back: one for each picture would fill the queue
};

Copies CopyPictures(CAlbumDoc& doc, const IncomingPictures& incoming, const QString& beforeId)
{
    CDlgProgress progress(ids::CopyPicturesTitle, StringId::None, Animation::Sort, StopButton::Shown);
    progress.SetStatus(FormatString(ids::CopyingPictures, {doc.Album().name}));
    progress.SetRange(0, static_cast<int>(incoming.picIds.size()));
    progress.Create();

    MessageCapture messages;
    PictureCopier copier(incoming.databasePath, doc.Database());
    const auto copy = [&](qsizetype item) { return copier.Copy(incoming.picIds[item]); };
    const auto goOn = [&](qsizetype done) {
        progress.SetPos(static_cast<int>(done));
        return !progress.IsCancelled();
    };
    return {doc.AddPictures(incoming.picIds.size(), copy, beforeId, goOn), progress.IsCancelled(),
            messages.Take()};
}

} // namespace

AlbumTransfer::AlbumTransfer(CAlbumDoc& doc)
    : m_doc(doc), m_moves([this](const QStringList& picIds) { RemoveMoved(picIds); })
{
    connect(&doc, &CAlbumDoc::PicturesDeleted, this,
            [&doc](const QStringList& picIds) { RemovePicFromClipboard(doc.DatabasePath(), picIds); });
    connect(&doc, &CAlbumDoc::AboutToClose, this, [this] { m_moves.WithdrawOffers(); });
}

std::unique_ptr<QMimeData> AlbumTransfer::MakeData(const QStringList& picIds, const QString& currentId) const
{
    CPicClipBlock block{.current = static_cast<int>(picIds.indexOf(currentId))};
    for (const QString& picId : picIds)
        block.entries.push_back({m_doc.Album().id, picId});
    return std::make_unique<PictureMimeData>(block, QFileInfo(m_doc.DatabasePath()).absoluteFilePath());
}

void AlbumTransfer::Copy()
{
    const QStringList picIds = m_doc.Selection().SelectedIds();
    if (!picIds.isEmpty())
        QGuiApplication::clipboard()->setMimeData(MakeData(picIds, m_doc.Selection().GetCurrent()).release());
}

void AlbumTransfer::Cut()
{
    if (!m_doc.CheckWritable())
        return;
    Copy();
    if (!m_doc.IsDeletedPictures())
        RemoveWithProgress(m_doc, m_doc.Selection().SelectedIds(), Disposal::MoveToDeleted);
}

bool AlbumTransfer::CanPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && OffersPictures(*data);
}

void AlbumTransfer::Paste()
{
    if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
        IncomingPictures incoming = IncomingPictures::From(*data);
        incoming.move.reset();
        Insert(incoming, QString(m_doc.Selection().GetCurrent())); // the current picture is about to change
    }
}

std::unique_ptr<QMimeData> AlbumTransfer::MakeDragData(const QString& clickedId)
{
    if (!m_doc.Pictures().Contains(clickedId))
        return nullptr;
    m_doc.Selection().Select(clickedId, Others::Keep);
    const QStringList picIds = m_doc.Selection().SelectedIds();
    if (std::ranges::any_of(picIds, [this](const QString& picId) { return m_doc.IsRefreshPending(picId); })) {
        QApplication::beep();
        return nullptr;
    }
    auto data = MakeData(picIds, clickedId);
    if (!m_doc.Album().readOnly)
        m_moves.Offer(picIds, *data);
    return data;
}

bool AlbumTransfer::DoDrag(QWidget& source, const QString& clickedId)
{
    auto data = MakeDragData(clickedId);
    if (!data)
        return false;
    auto* drag = new QDrag(source.window());
    drag->setMimeData(data.release());
    drag->setPixmap(DragImage(m_doc.Cache(), clickedId, source.devicePixelRatio()));
    const NestedDispatch dragging;
    drag->exec(Qt::CopyAction); // only the ticket makes it a move
    return true;
}

void AlbumTransfer::RemoveMoved(const QStringList& picIds)
{
    m_deferred.Post([this, moved = picIds, albumId = m_doc.Album().id]() mutable {
        moved.removeIf([this](const QString& picId) { return !m_doc.Pictures().Contains(picId); });
        if (m_doc.Album().id == albumId && !moved.isEmpty())
            RemoveWithProgress(m_doc, moved, Disposal::Delete);
    });
}

void AlbumTransfer::Drop(const IncomingPictures& incoming, const QString& beforeId)
{
    m_deferred.Post([=, this] { Insert(incoming, beforeId); });
}

bool AlbumTransfer::Insert(const IncomingPictures& incoming, const QString& beforeId)
{
    if (!m_doc.CheckWritable())
        return false;
    if (incoming.move && m_moves.HasIssued(*incoming.move))
        return Reorder(incoming.picIds, beforeId);
    if (!incoming.picIds.isEmpty())
        return CopyIn(incoming, beforeId);
    if (!incoming.files.isEmpty())
        return LoadFiles(m_doc, incoming.files, {}, beforeId).size() == incoming.files.size();
    return !incoming.bitmap.isNull() && InsertBitmap(incoming.bitmap, beforeId);
}

bool AlbumTransfer::Reorder(const QStringList& picIds, const QString& beforeId)
{
    // A single picture that is dragged forwards lands behind the one under the mouse.
    const PictureList& pictures = m_doc.Pictures();
    const int target = pictures.IndexOf(beforeId);
    const bool forwards = picIds.size() == 1 && target > pictures.IndexOf(picIds.first());
    return m_doc.MoveItems(picIds, forwards ? pictures.IdAt(target + 1) : beforeId);
}

bool AlbumTransfer::CopyIn(const IncomingPictures& incoming, const QString& beforeId)
{
    Copies copies = CopyPictures(m_doc, incoming, beforeId);
    QStringList safe;
    for (qsizetype item = 0; item < copies.picIds.size(); ++item) {
        if (!copies.picIds[item].isEmpty())
            safe << incoming.picIds[item];
    }
    if (incoming.move)
        incoming.move->Confirm(safe);

    if (safe.size() < (copies.stopped ? copies.picIds : incoming.picIds).size()) {
        if (!copies.causes.empty())
            PostMessageRecord(copies.causes.front());
        ReportMessage(ids::SomePicturesNotMoved);
    }
    copies.picIds.removeAll(QString());
    m_doc.Present(copies.picIds);
    return safe.size() == incoming.picIds.size();
}

bool AlbumTransfer::InsertBitmap(const QImage& bitmap, const QString& beforeId)
{
    std::optional<PreparedPicture> prepared;
    if (!RunInBackground(
            [&] { return (prepared = PrepareBitmap(bitmap, /*storeThumbnail=*/true)).has_value(); }))
        return false;
    const auto picId = m_doc.AddPicture(*prepared, beforeId);
    if (picId)
        m_doc.Present({*picId});
    return picId.has_value();
}

} // namespace tessaly
