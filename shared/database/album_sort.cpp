#include "shared/database/album_sort.h"

#include "resources/strings/database.h"
#include "shared/database/reporting.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {

std::optional<QStringList> CAlbumSortSet::QueryAlbum(const QString& albumId, DataFieldId field,
                                                     SortOrder order) const
{
    if (!IsDataField(field))
        return std::nullopt;

    const std::string column = GetDBFieldName(field).toStdString();
    const bool isDate = field == DataFieldId::DateCreated || field == DataFieldId::DateModified;
    const std::string sql =
        "SELECT PICID FROM KV_ALBUMPICS JOIN KV_PICINFO USING (PICID) WHERE ALBUMID = ? ORDER BY " +
        (isDate ? column : "casefold(" + column + ")") + (order == SortOrder::Descending ? " DESC" : "") +
        ", ORDERINDEX";
    const auto picIds = QueryAll(
        m_database, [](const sql::Rows& row) { return row.Text(0); }, sql, albumId);
    return picIds ? std::optional(QStringList(picIds->begin(), picIds->end())) : std::nullopt;
}

bool SortAlbum(LibraryDatabase& database, const QString& albumId, DataFieldId field, SortOrder order)
{
    CDlgProgress progress(ids::SortAlbumCaption, ids::SortAlbumStatus, Animation::Sort, StopButton::Shown);
    progress.Create();
    // One transaction, so that a picture which another program adds meanwhile can't share a new key.
    return RunTransaction(database, [&] {
        const auto picIds = CAlbumSortSet(database).QueryAlbum(albumId, field, order);
        if (!picIds)
            return false;
        progress.SetRange(0, static_cast<int>(picIds->size()) + 2);
        return CAlbumPicSet(database).Renumber(albumId, *picIds, [&](qsizetype done) {
            progress.SetPos(static_cast<int>(done) + 1);
            return !progress.IsCancelled();
        });
    });
}

} // namespace tessaly
