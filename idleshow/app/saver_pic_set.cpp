#include "idleshow/app/saver_pic_set.h"

#include "shared/database/keys.h"

namespace tessaly {

CSaverPicSet::CSaverPicSet(LibraryDatabase& database, const QString& albumId) : m_database(database)
{
    auto albums =
        albumId.isEmpty()
            ? database.Query("SELECT ALBUMID FROM KV_ALBUMS WHERE ALBUMID <> ? ORDER BY ORDERINDEX, rowid",
                             kDeletedPicturesAlbumId)
            : database.Query("SELECT ALBUMID FROM KV_ALBUMS WHERE ALBUMID = ?", albumId);
    while (albums.Next())
        m_albumIds << albums.Text(0);
}

std::vector<CSaverPicSet::Row> CSaverPicSet::ReadStretch(Position from) const
{
    std::vector<Row> stretch;
    for (Position at = from; at.album < m_albumIds.size() && stretch.size() < kStretch; at = {at.album + 1}) {
        auto pictures = m_database.Query(
            "SELECT PICID FROM KV_ALBUMPICS WHERE ALBUMID = ? ORDER BY ORDERINDEX, PICID LIMIT ? OFFSET ?",
            m_albumIds[at.album], kStretch - stretch.size(), at.picture);
        for (; pictures.Next(); at = at.Next())
            stretch.push_back({pictures.Text(0), at});
    }
    return stretch;
}

} // namespace tessaly
