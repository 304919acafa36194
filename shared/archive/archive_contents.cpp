#include "shared/archive/archive_contents.h"

#include "shared/appearance/appearance.h"
#include "shared/database/album_limits.h"
#include "shared/database/data_field.h"
#include "shared/database/reporting.h"

#include <algorithm>
#include <array>

namespace tessaly {
namespace {

struct Table {
    const char* name;
    /// One before any large value, so that reading it leaves the rest of the row alone; for the small album
    /// row, the last, which reads all of it.
    const char* column;
};

constexpr std::array kTables{Table{"KV_ALBUMS", "SHELFID"}, Table{"KV_ALBUMPICS", "PICID"},
                             Table{"KV_PICINFO", "PICID"}, Table{"KV_BLOB", "BLOB_SEGMENT_NO"}};

qint64 Count(const sql::Rows& row)
{
    return row.Integer(0);
}

/// A quoted name in a statement, whatever characters the archive gave it.
QString QuotedName(QString name)
{
    return '"' + name.replace('"', "\"\"") + '"';
}

bool CanReadTable(LibraryDatabase& archive, const Table& table)
{
    return !QueryOne(
                archive, Count,
                QString("SELECT count(%1) FROM %2 NOT INDEXED").arg(table.column, table.name).toStdString())
                .failed;
}

/// Every index of the table, read to its end through its first column.
bool CanReadIndexes(LibraryDatabase& archive, const QString& table)
{
    const auto indexes = QueryAll(
        archive, [](const sql::Rows& row) { return std::pair(row.Text(0), row.Text(1)); },
        "SELECT i.name, (SELECT c.name FROM pragma_index_info(i.name) c WHERE c.seqno = 0) "
        "FROM pragma_index_list(?) i WHERE NOT i.partial",
        table);
    return indexes && std::ranges::all_of(*indexes, [&](const auto& index) {
               const auto& [name, column] = index;
               return column.isEmpty() || !QueryOne(archive, Count,
                                                    QString("SELECT count(%1) FROM %2 INDEXED BY %3")
                                                        .arg(QuotedName(column), table, QuotedName(name))
                                                        .toStdString())
                                               .failed;
           });
}

} // namespace

bool CanReadArchiveTables(LibraryDatabase& archive)
{
    return std::ranges::all_of(kTables, [&](const Table& table) {
        return CanReadTable(archive, table) && CanReadIndexes(archive, table.name);
    });
}

std::optional<ArchivedPicture> ReadArchivedPicture(LibraryDatabase& archive, const QString& picId)
{
    const MessageCapture silence;
    auto info = CPicInfoSet(archive).GetPicInfo(picId);
    auto picture = info ? CKVPicSet(archive).ReadBlob(picId, BlobKind::Picture) : std::nullopt;
    if (!picture || picture->IsEmpty())
        return std::nullopt;
    return ArchivedPicture{.info = std::move(*info), .picture = std::move(*picture)};
}

bool CanReadAnyPicture(LibraryDatabase& archive, const std::vector<AlbumPicture>& pictures)
{
    return pictures.empty() || std::ranges::any_of(pictures, [&](const AlbumPicture& place) {
               return ReadArchivedPicture(archive, place.picId).has_value();
           });
}

CAlbumRecord ArchivedAlbumWithinLimits(CAlbumRecord record)
{
    const auto selectable = SelectableAppearances();
    if (std::ranges::none_of(selectable, [&](const Appearance& appearance) {
            return static_cast<int>(appearance.type) == record.type;
        }))
        record.type = static_cast<int>(selectable.front().type);
    record = WithAlbumTexts(std::move(record));
    record.name = CutToLength(record.name, kMaxTypedAlbumName);
    record.description = CutToLength(record.description, kMaxAlbumDescription);
    return record;
}

} // namespace tessaly
