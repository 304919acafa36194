// Reading, adding, moving and removing pictures.

#include "album/document/album_doc.h"

#include "album/document/order_planner.h"
#include "platform/base/errors.h"
#include "resources/strings/album.h"
#include "shared/cache/pic_cache.h"
#include "shared/database/transactions.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

/// The picture that stands before the place `beforeId`, passing over those that are leaving.
QString Predecessor(const PictureList& pictures, const QString& beforeId, const QSet<QString>& leaving = {})
{
    int index = pictures.Contains(beforeId) ? pictures.IndexOf(beforeId) : pictures.Count();
    while (leaving.contains(pictures.IdAt(--index))) {
    }
    return pictures.IdAt(index);
}

QSet<QString> ToSet(const QStringList& ids)
{
    return {ids.begin(), ids.end()};
}

/// Pictures added to an album that another program has deleted would be out of everyone's reach.
bool CheckAlbumExists(LibraryDatabase& database, const QString& albumId)
{
    const auto album = CAlbumSet(database).QueryAlbum(albumId);
    if (!album && !album.failed)
        ReportMessage(ids::AlbumNotFound);
    return album.has_value();
}

/// A picture that another program has taken out of the album meanwhile counts as removed; its data stays.
std::optional<Removed> DiscardIfHeld(LibraryDatabase& database, const QString& albumId, const QString& picId,
                                     Disposal disposal)
{
    if (const auto removed = DiscardPicture(database, albumId, picId, disposal))
        return removed;
    const auto row = CAlbumPicSet(database).QueryPicture(albumId, picId);
    return row || row.failed ? std::nullopt : std::optional(Removed::StillHeld);
}

} // namespace

std::optional<CPicInfo> CAlbumDoc::GetPicInfo(const QString& picId) const
{
    if (const CPicInfo* kept = m_infos.object(picId))
        return *kept;
    if (!IsOpen())
        return std::nullopt;
    std::optional<CPicInfo> info = CPicInfoSet(*m_database).GetPicInfo(picId);
    if (info)
        m_infos.insert(picId, new CPicInfo(*info));
    return info;
}

CAlbumDoc::PeekedPicInfo CAlbumDoc::PeekPicInfo(const QString& picId) const
{
    if (const CPicInfo* kept = m_infos.object(picId))
        return {.info = *kept};
    if (!IsOpen())
        return {};
    try {
        const sql::WithoutLockWait atOnce(*m_database);
        std::optional<CPicInfo> info = CPicInfoSet(*m_database).ReadPicInfo(picId);
        if (info)
            m_infos.insert(picId, new CPicInfo(*info));
        return {.info = std::move(info)};
    } catch (const DatabaseError& error) {
        if (error.IsLocked())
            return {.locked = true};
        ReportException(error);
    } catch (const std::exception& exception) {
        ReportException(exception);
    }
    return {};
}

bool CAlbumDoc::SetPicInfo(const QString& picId, const CPicInfo& info)
{
    if (!CheckWritable() || !CPicInfoSet(*m_database).PutPicInfo(picId, info))
        return false;
    m_infos.remove(picId);
    emit PictureChanged(picId);
    return true;
}

std::optional<CPicture> CAlbumDoc::LoadPicture(const QString& picId, BlobKind kind) const
{
    const auto picture = IsOpen() ? CKVPicSet(*m_database).ReadBlob(picId, kind) : std::nullopt;
    return picture && !picture->IsEmpty() ? picture : std::nullopt;
}

QStringList CAlbumDoc::AddPictures(qsizetype count,
                                   const std::function<std::optional<QString>(qsizetype)>& store,
                                   const QString& beforeId, const BulkProgress& progress)
{
    if (count == 0 || !CheckWritable())
        return {};
    // Keys at the end come from the database, since other programs append as well.
    std::optional<QStringList> keys;
    if (m_pictures.Contains(beforeId)) {
        keys = PlanOrderKeys(*m_database, m_album.id, Predecessor(m_pictures, beforeId), beforeId, count);
        if (!keys)
            return {};
    }

    CAlbumPicSet rows(*m_database);
    QStringList picIds(count);
    const auto addOne = [&](qsizetype item) {
        const auto picId = store(item);
        if (!picId)
            return false;
        picIds[item] = *picId;
        return keys ? rows.AddPicture(m_album.id, *picId, keys->at(item))
                    : rows.AppendPicture(m_album.id, *picId).has_value();
    };
    qsizetype batchStart = 0;
    const auto step = [&](qsizetype item) {
        if (item == batchStart && !CheckAlbumExists(*m_database, m_album.id))
            return false;
        if (!RunTransaction(*m_database, [&] { return addOne(item); }))
            picIds[item].clear();
        return true;
    };
    const auto committed = [&](qsizetype first, qsizetype end) {
        batchStart = end;
        QStringList added = picIds.mid(first, end - first);
        added.removeAll(QString());
        InsertItems(added, beforeId);
        return !progress || progress(end);
    };
    picIds.resize(RunInBatches(*m_database, count, step, committed));
    return picIds;
}

std::optional<QString> CAlbumDoc::AddPicture(const PreparedPicture& prepared, const QString& beforeId)
{
    const auto store = [&](qsizetype) { return StorePicture(*m_database, prepared); };
    const QString picId = AddPictures(1, store, beforeId).value(0);
    return picId.isEmpty() ? std::nullopt : std::optional(picId);
}

void CAlbumDoc::InsertItems(const QStringList& picIds, const QString& beforeId)
{
    if (picIds.isEmpty())
        return;
    const int index = m_pictures.Contains(beforeId) ? m_pictures.IndexOf(beforeId) : m_pictures.Count();
    m_pictures.Insert(index, picIds);
    emit ListChanged(index);
    m_selection.Select(picIds, Others::Keep);
}

bool CAlbumDoc::MoveItems(const QStringList& picIds, const QString& beforeId)
{
    if (!CheckWritable())
        return false;
    QStringList moved = picIds;
    moved.removeDuplicates();
    moved.removeIf([this](const QString& id) { return !m_pictures.Contains(id); });
    const QSet<QString> leaving = ToSet(moved);

    int place = m_pictures.Contains(beforeId) ? m_pictures.IndexOf(beforeId) : m_pictures.Count();
    while (leaving.contains(m_pictures.IdAt(place)))
        ++place;
    if (place >= moved.size() && m_pictures.Ids().mid(place - moved.size(), moved.size()) == moved)
        return true;

    const QString successor = m_pictures.IdAt(place);
    const auto keys = PlanOrderKeys(*m_database, m_album.id, Predecessor(m_pictures, successor, leaving),
                                    successor, moved.size());
    const bool written = keys && RunTransaction(*m_database, [&] {
                             CAlbumPicSet rows(*m_database);
                             for (qsizetype i = 0; i < moved.size(); ++i) {
                                 if (!rows.SetOrderIndex(m_album.id, moved[i], keys->at(i)))
                                     return false;
                             }
                             return true;
                         });
    if (!written)
        return false;

    const int firstVacated = m_pictures.Remove(leaving);
    const int index = successor.isEmpty() ? m_pictures.Count() : m_pictures.IndexOf(successor);
    m_pictures.Insert(index, moved);
    emit ListChanged(std::min(firstVacated, index));
    return true;
}

qsizetype CAlbumDoc::RemovePictures(const QStringList& picIds, Disposal disposal,
                                    const BulkProgress& progress, Report report)
{
    if (picIds.isEmpty() || !CheckWritable())
        return 0;

    std::vector<std::optional<Removed>> outcomes(picIds.size());
    const auto step = [&](qsizetype item) {
        outcomes[item] = DiscardIfHeld(*m_database, m_album.id, picIds[item], disposal);
        return outcomes[item].has_value();
    };
    QStringList deleted;
    const auto committed = [&](qsizetype first, qsizetype end) {
        for (qsizetype item = first; item < end; ++item) {
            if (outcomes[item] == Removed::Orphaned)
                deleted << picIds[item];
        }
        ForgetPictures(ToSet(picIds.mid(first, end - first)));
        return !progress || progress(end);
    };
    const qsizetype removed = RunInBatches(*m_database, picIds.size(), step, committed);

    if (!deleted.isEmpty())
        emit PicturesDeleted(deleted);
    if (removed > 0 && disposal == Disposal::MoveToDeleted && !IsDeletedPictures() && report == Report::Bulk)
        NotifyController(LibraryNotification::DeletedPicturesChanged);
    return removed;
}

bool CAlbumDoc::RemovePicture(const QString& picId, Disposal disposal, Report report)
{
    if (RemovePictures({picId}, disposal, {}, Report::None) != 1)
        return false;
    if (report == Report::One && disposal == Disposal::MoveToDeleted && !IsDeletedPictures())
        NotifyController(LibraryNotification::PictureDeleted, picId);
    return true;
}

bool CAlbumDoc::ForgetPictures(const QSet<QString>& picIds)
{
    const int index = m_pictures.Remove(picIds);
    if (index == PictureList::kNone)
        return false;
    for (const QString& picId : picIds) {
        m_cache->Remove(picId);
        m_infos.remove(picId);
        m_refreshes.Remove(picId);
    }
    m_selection.ForgetRemoved(picIds, index);
    emit ListChanged(index);
    return true;
}

void CAlbumDoc::Present(const QStringList& picIds)
{
    m_selection.Select(picIds, Others::Deselect);
    if (picIds.contains(m_selection.GetCurrent()))
        emit ShowPicture(m_selection.GetCurrent());
}

void CAlbumDoc::RefreshPicture(const QString& picId)
{
    m_cache->Remove(picId);
    m_infos.remove(picId);
    emit PictureChanged(picId);
}

void CAlbumDoc::PicChanged(const QString& picId, StoredChecksums checksums, IfMissing ifMissing)
{
    if (!IsLoaded() || picId.isEmpty())
        return;
    if (ifMissing == IfMissing::Add && !m_pictures.Contains(picId) &&
        CAlbumPicSet(*m_database).QueryPicture(m_album.id, picId))
        InsertItems({picId}, {});
    if (m_pictures.Contains(picId))
        m_refreshes.Add(picId, checksums);
}

bool CAlbumDoc::TryRefresh(const QString& picId, StoredChecksums checksums)
{
    if (!m_cache->DropIfStored(picId, checksums.picture, checksums.thumbnail))
        return false;
    RefreshPicture(picId);
    return GetPicInfo(picId).has_value();
}

} // namespace tessaly
