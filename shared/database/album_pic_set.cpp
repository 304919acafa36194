#include "shared/database/album_pic_set.h"

#include "platform/base/errors.h"
#include "shared/database/reporting.h"

namespace tessaly {
namespace {

constexpr qsizetype kRowsBetweenProgress = 512;

/// Deleted Pictures holds a picture twice when it came from two albums; a change means one of those rows.
const std::string kOneRow =
    " WHERE rowid = (SELECT rowid FROM KV_ALBUMPICS WHERE ALBUMID = ?1 AND PICID = ?2)";

constexpr char kSetKey[] = "UPDATE KV_ALBUMPICS SET ORDERINDEX = ? WHERE PICID = ? AND ALBUMID = ?";
constexpr char kSetKeyOfNthRow[] =
    "UPDATE KV_ALBUMPICS SET ORDERINDEX = ? WHERE rowid = "
    "(SELECT rowid FROM KV_ALBUMPICS WHERE PICID = ? AND ALBUMID = ? ORDER BY rowid LIMIT 1 OFFSET ?)";

AlbumPicture ReadPicture(const sql::Rows& row)
{
    return {row.Text(0), row.Text(1)};
}

QString LastKey(LibraryDatabase& database, const QString& albumId)
{
    sql::Rows rows = database.Query("SELECT max(ORDERINDEX) FROM KV_ALBUMPICS WHERE ALBUMID = ?", albumId);
    return rows.Next() ? rows.Text(0) : QString();
}

} // namespace

std::optional<std::vector<AlbumPicture>> CAlbumPicSet::QueryAlbum(const QString& albumId) const
{
    return QueryAll(m_database, ReadPicture,
                    "SELECT PICID, ORDERINDEX FROM KV_ALBUMPICS WHERE ALBUMID = ? ORDER BY ORDERINDEX",
                    albumId);
}

Found<AlbumPicture> CAlbumPicSet::QueryPicture(const QString& albumId, const QString& picId) const
{
    static const std::string sql = "SELECT PICID, ORDERINDEX FROM KV_ALBUMPICS" + kOneRow;
    return QueryOne(m_database, ReadPicture, sql, albumId, picId);
}

bool CAlbumPicSet::AddPicture(const QString& albumId, const QString& picId, const QString& orderKey)
{
    return ChangeRows(m_database, "INSERT INTO KV_ALBUMPICS (ALBUMID, PICID, ORDERINDEX) VALUES (?, ?, ?)",
                      albumId, picId, orderKey) > 0;
}

std::optional<QString> CAlbumPicSet::AppendPicture(const QString& albumId, const QString& picId)
{
    QString key;
    const auto append = [&] {
        key = KeyAtEnd(albumId);
        return AddPicture(albumId, picId, key);
    };
    return RunTransaction(m_database, append) ? std::optional(key) : std::nullopt;
}

bool CAlbumPicSet::SetOrderIndex(const QString& albumId, const QString& picId, const QString& orderKey)
{
    static const std::string sql = "UPDATE KV_ALBUMPICS SET ORDERINDEX = ?3" + kOneRow;
    return ChangeRows(m_database, sql, albumId, picId, orderKey) > 0;
}

bool CAlbumPicSet::MovePicture(const QString& albumId, const QString& picId, const QString& toAlbumId,
                               const QString& orderKey)
{
    static const std::string sql = "UPDATE KV_ALBUMPICS SET ALBUMID = ?3, ORDERINDEX = ?4" + kOneRow;
    return RunTransaction(m_database, [&] {
        const QString key = orderKey.isEmpty() ? KeyAtEnd(toAlbumId) : orderKey;
        return m_database.Execute(sql, albumId, picId, toAlbumId, key) > 0;
    });
}

std::optional<Removed> CAlbumPicSet::RemovePicture(const QString& albumId, const QString& picId,
                                                   MoveToDeleted move)
{
    if (move == MoveToDeleted::Yes && albumId != kDeletedPicturesAlbumId)
        return MovePicture(albumId, picId, kDeletedPicturesAlbumId) ? std::optional(Removed::StillHeld)
                                                                    : std::nullopt;

    static const std::string sql = "DELETE FROM KV_ALBUMPICS" + kOneRow;
    bool held = true;
    const auto remove = [&] {
        const bool deleted = m_database.Execute(sql, albumId, picId) > 0;
        held = m_database.Exists("SELECT 1 FROM KV_ALBUMPICS WHERE PICID = ?", picId);
        return deleted;
    };
    if (!RunTransaction(m_database, remove))
        return std::nullopt;
    return held ? Removed::StillHeld : Removed::Orphaned;
}

bool CAlbumPicSet::Renumber(const QString& albumId, const QStringList& picIds,
                            const std::function<bool(qsizetype)>& progress)
{
    const QStringList keys = FreshOrderKeys(picIds.size());
    return RunTransaction(m_database, [&] {
        QHash<QString, int> rowsDone; // of the pictures that the album holds more than once
        for (qsizetype i = 0; i < picIds.size(); ++i) {
            if (progress && i % kRowsBetweenProgress == 0 && !progress(i))
                return false;
            if (const auto done = rowsDone.find(picIds[i]); done != rowsDone.end())
                m_database.Execute(kSetKeyOfNthRow, keys[i], picIds[i], albumId, (*done)++);
            else if (m_database.Execute(kSetKey, keys[i], picIds[i], albumId) > 1)
                rowsDone.insert(picIds[i], 1);
        }
        return !progress || progress(picIds.size());
    });
}

QString CAlbumPicSet::KeyAtEnd(const QString& albumId)
{
    if (const auto key = OrderKeyAfter(LastKey(m_database, albumId)))
        return *key;

    const auto pictures = QueryAlbum(albumId);
    if (!pictures)
        throw UserAbort();
    QStringList picIds;
    for (const AlbumPicture& picture : *pictures)
        picIds.append(picture.picId);
    if (!Renumber(albumId, picIds))
        throw UserAbort();
    return OrderKeyAfter(LastKey(m_database, albumId)).value();
}

std::optional<int> CountAlbumPictures(LibraryDatabase& database, const QString& albumId)
{
    const auto read = [](const sql::Rows& row) { return static_cast<int>(row.Integer(0)); };
    return QueryOne(database, read, "SELECT count(*) FROM KV_ALBUMPICS WHERE ALBUMID = ?", albumId);
}

} // namespace tessaly
