#include "shelf/operations/receive_pictures.h"

#include "resources/strings/shelves.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "shared/transfer/picture_files.h"
#include "shelf/operations/dialog_progress.h"

namespace tessaly {
namespace {

/// The album's program makes the thumbnails when it shows the pictures.
constexpr ImportOptions kLinkOnly{.storeCopy = false, .storeThumbnail = false};

class Receiver {
public:
    Receiver(LibraryDatabase& database, const CAlbumItem& album) : m_database(database), m_album(album)
    {
        m_progress.Create();
        m_progress.SetStatus(FormatString(ids::AddingPicturesToAlbum, {album.GetName()}));
    }

    bool CopyPictures(const IncomingPictures& incoming)
    {
        PictureCopier copier(incoming.databasePath, m_database);
        const qsizetype copied =
            Add(incoming.picIds.size(), [&](qsizetype index) { return copier.Copy(incoming.picIds[index]); });
        if (incoming.move && copied > 0)
            incoming.move->Confirm(incoming.picIds.first(copied));
        const bool complete = copied == incoming.picIds.size();
        if (!complete && !m_progress.IsCancelled())
            ReportMessage(ids::NotAllPicturesCopied);
        return complete;
    }

    /// The files are read first, so that a slow disk never holds the database's lock.
    bool LinkFiles(const QStringList& paths)
    {
        std::vector<PreparedPicture> links;
        const PictureProgress goOn = ProgressIn(m_progress, paths.size());
        for (qsizetype index = 0; index < paths.size() && goOn(index); ++index) {
            if (auto link = PreparePictureFile(paths[index], kLinkOnly)) {
                link->info.dateCreated = link->info.dateModified;
                links.push_back(std::move(*link));
            }
        }
        return Store(links) == paths.size();
    }

    bool StoreBitmap(const QImage& bitmap)
    {
        const auto prepared =
            bitmap.isNull() ? std::nullopt : PrepareBitmap(bitmap, kLinkOnly.storeThumbnail);
        return prepared && Store({*prepared}) > 0;
    }

private:
    qsizetype Store(const std::vector<PreparedPicture>& pictures)
    {
        return Add(std::ssize(pictures),
                   [&](qsizetype index) { return StorePicture(m_database, pictures[index]); });
    }

    qsizetype Add(qsizetype count, const PictureWriter& write)
    {
        return AddPicturesToAlbum(m_database, m_album, count, write, ProgressIn(m_progress, count)).size();
    }

    LibraryDatabase& m_database;
    const CAlbumItem& m_album;
    CDlgProgress m_progress{ids::AddingPicturesCaption, StringId::None, Animation::Sort, StopButton::Shown};
};

} // namespace

bool ReceivePictures(CShelfDoc& doc, const QString& albumId, const IncomingPictures& incoming)
{
    const CAlbumItem* album = doc.Albums().Find(albumId);
    if (!album || !album->CheckWritable())
        return false;
    OfferDiskNames(incoming.files);
    Receiver receiver(doc.Database(), *album);
    if (!incoming.picIds.isEmpty())
        return receiver.CopyPictures(incoming);
    if (!incoming.files.isEmpty())
        return receiver.LinkFiles(incoming.files);
    return receiver.StoreBitmap(incoming.bitmap);
}

} // namespace tessaly
