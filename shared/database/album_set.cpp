#include "shared/database/album_set.h"

#include "resources/strings/database.h"
#include "shared/database/album_limits.h"
#include "shared/database/data_field.h"
#include "shared/database/dates.h"
#include "shared/database/reporting.h"
#include "shared/support/resource_library.h"

#include <QSet>

namespace tessaly {
namespace {

constexpr qsizetype kMaxNameLength = 255;

const std::string kSelect = "SELECT ALBUMID, ALBUMNAME, ALBUMTYPE, ORDERINDEX, DateCreated, Description, "
                            "READONLY, SHELFID FROM KV_ALBUMS ";

CAlbumRecord ReadRecord(const sql::Rows& row)
{
    return {.id = row.Text(0),
            .name = row.Text(1),
            .type = static_cast<int>(row.Integer(2)),
            .orderKey = row.Text(3),
            .created = FromDayNumber(row.Real(4)),
            .description = row.Text(5),
            .readOnly = row.Integer(6) != 0,
            .shelfId = row.Text(7)};
}

bool WriteRecord(LibraryDatabase& database, std::string_view sql, const CAlbumRecord& record)
{
    return ChangeRows(database, sql, record.name, record.type, record.orderKey, ToDayNumber(record.created),
                      record.description, record.readOnly, record.shelfId, record.id) > 0;
}

} // namespace

std::optional<std::vector<CAlbumRecord>> CAlbumSet::QueryShelf(const QString& shelfId) const
{
    return QueryAll(m_database, ReadRecord, kSelect + "WHERE ?1 = '' OR SHELFID = ?1 ORDER BY ORDERINDEX",
                    shelfId);
}

Found<CAlbumRecord> CAlbumSet::QueryAlbum(const QString& albumId) const
{
    return QueryOne(m_database, ReadRecord, kSelect + "WHERE ALBUMID = ?", albumId);
}

Found<CAlbumRecord> CAlbumSet::QueryName(const QString& name) const
{
    return QueryOne(m_database, ReadRecord, kSelect + "WHERE casefold(ALBUMNAME) = casefold(?)", name);
}

std::optional<std::vector<AlbumName>> CAlbumSet::GetAlbumNames(DeletedAlbum deleted) const
{
    const auto read = [](const sql::Rows& row) { return AlbumName{row.Text(0), row.Text(1)}; };
    return QueryAll(m_database, read, "SELECT ALBUMID, ALBUMNAME FROM KV_ALBUMS WHERE ? OR ALBUMID <> ?",
                    deleted == DeletedAlbum::Include, kDeletedPicturesAlbumId);
}

std::optional<QString> CAlbumSet::MakeUniqueName(const QString& base) const
{
    const auto albums = GetAlbumNames(DeletedAlbum::Include);
    if (!albums)
        return std::nullopt;
    QSet<QString> taken;
    for (const AlbumName& album : *albums)
        taken.insert(album.name.toCaseFolded());

    const QString stem = base.isEmpty() ? LoadString(ids::DefaultAlbumName) : OnOneLine(base);
    for (int number = 1;; ++number) {
        const QString suffix = number == 1 ? QString() : ' ' + QString::number(number);
        const QString name = CutToLength(stem, kMaxNameLength - suffix.size()) + suffix;
        if (!taken.contains(name.toCaseFolded()))
            return name;
    }
}

bool CAlbumSet::AddAlbum(CAlbumRecord& record)
{
    CAlbumRecord added = record;
    const auto add = [&] {
        const auto namesake = QueryName(record.name);
        if (namesake)
            ReportMessageString(ids::AlbumNameInUse, record.name);
        if (namesake || namesake.failed)
            return false;
        do
            added.id = MakeRandomName(kAlbumIdLength);
        while (m_database.Exists("SELECT 1 FROM KV_ALBUMS WHERE ALBUMID = ?", added.id));
        return InsertAlbum(added);
    };
    if (!RunTransaction(m_database, add))
        return false;
    record.id = added.id;
    return true;
}

bool CAlbumSet::InsertAlbum(const CAlbumRecord& record)
{
    return WriteRecord(m_database,
                       "INSERT INTO KV_ALBUMS (ALBUMNAME, ALBUMTYPE, ORDERINDEX, DateCreated, Description, "
                       "READONLY, SHELFID, ALBUMID) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       record);
}

bool CAlbumSet::UpdateAlbum(const CAlbumRecord& record)
{
    return WriteRecord(m_database,
                       "UPDATE KV_ALBUMS SET ALBUMNAME = ?, ALBUMTYPE = ?, ORDERINDEX = ?, DateCreated = ?, "
                       "Description = ?, READONLY = ?, SHELFID = ? WHERE ALBUMID = ?",
                       record);
}

bool CAlbumSet::DeleteAlbum(const QString& albumId)
{
    return ChangeRows(m_database, "DELETE FROM KV_ALBUMS WHERE ALBUMID = ?", albumId) > 0;
}

} // namespace tessaly
