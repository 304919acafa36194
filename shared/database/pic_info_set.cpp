#include "shared/database/pic_info_set.h"

#include "shared/database/dates.h"
#include "shared/database/keys.h"
#include "shared/database/reporting.h"

namespace tessaly {
namespace {

/// Files from before the column was added are read and written without it.
bool HasDateModified(LibraryDatabase& database)
{
    return database.HasColumn("KV_PICINFO", "DATEMODIFIED");
}

std::string Select(LibraryDatabase& database)
{
    return std::string("SELECT PICID, DATECREATED, ") + (HasDateModified(database) ? "DATEMODIFIED" : "0") +
           ", SOURCE, SOURCETYPE, AUDIOFILE, NAME, DESCRIPTION, DATA1, DATA2, DATA3, MEMO1 FROM KV_PICINFO ";
}

CPicInfo ReadInfo(const sql::Rows& row)
{
    return {.picId = row.Text(0),
            .dateCreated = FromDayNumber(row.Real(1)),
            .dateModified = FromDayNumber(row.Real(2)),
            .source = row.Text(3),
            .sourceType = static_cast<SourceType>(row.Integer(4)),
            .audioFile = row.Text(5),
            .name = row.Text(6),
            .description = row.Text(7),
            .data1 = row.Text(8),
            .data2 = row.Text(9),
            .data3 = row.Text(10),
            .memo1 = row.Text(11)};
}

bool HasRow(LibraryDatabase& database, const QString& picId)
{
    return database.Exists("SELECT 1 FROM KV_PICINFO WHERE PICID = ?", picId);
}

} // namespace

QString CPicInfo::GetFieldText(DataFieldId id) const
{
    switch (id) {
    case DataFieldId::Name:
        return name;
    case DataFieldId::DateCreated:
        return FormatDateTime(dateCreated);
    case DataFieldId::DateModified:
        return FormatDateTime(dateModified);
    case DataFieldId::Source:
        return source;
    case DataFieldId::Description:
        return description;
    case DataFieldId::Data1:
        return data1;
    case DataFieldId::Data2:
        return data2;
    case DataFieldId::Data3:
        return data3;
    case DataFieldId::Memo1:
        return memo1;
    case DataFieldId::All:
        break;
    }
    return {};
}

bool CPicInfoSet::HasPicInfo(const QString& picId) const
{
    return Reported([&] { return HasRow(m_database, picId); });
}

Found<CPicInfo> CPicInfoSet::GetPicInfo(const QString& picId) const
{
    return Reported(
        [&] { return QueryOne(m_database, ReadInfo, Select(m_database) + "WHERE PICID = ?", picId); });
}

std::optional<CPicInfo> CPicInfoSet::ReadPicInfo(const QString& picId) const
{
    sql::Rows rows = m_database.Query(Select(m_database) + "WHERE PICID = ?", picId);
    return rows.Next() ? std::optional(ReadInfo(rows)) : std::nullopt;
}

std::optional<std::vector<CPicInfo>> CPicInfoSet::QueryAlbum(const QString& albumId) const
{
    return Reported([&] {
        return QueryAll(m_database, ReadInfo,
                        Select(m_database) +
                            "JOIN KV_ALBUMPICS USING (PICID) WHERE ALBUMID = ? ORDER BY ORDERINDEX",
                        albumId);
    });
}

std::optional<QString> CPicInfoSet::MakePictureId(const QString& preferred) const
{
    return Reported([&] {
        // Rows left without information, by an older version or a foreign archive, keep their id too.
        const auto taken = [&](const QString& id) {
            return m_database.Exists("SELECT 1 FROM KV_PICINFO WHERE PICID = ?1 "
                                     "UNION ALL SELECT 1 FROM KV_ALBUMPICS WHERE PICID = ?1 "
                                     "UNION ALL SELECT 1 FROM KV_BLOB WHERE BLOB_PERSON_ID = ?1",
                                     id);
        };
        QString id = preferred;
        while (id.isEmpty() || taken(id))
            id = MakeRandomName(kPictureIdLength);
        return std::optional(id);
    });
}

bool CPicInfoSet::PutPicInfo(const QString& picId, const CPicInfo& info)
{
    constexpr const char* kInsert =
        "INSERT INTO KV_PICINFO (DATECREATED, SOURCE, SOURCETYPE, AUDIOFILE, NAME, DESCRIPTION, "
        "DATA1, DATA2, DATA3, MEMO1, PICID) VALUES (?, ?, ?, ?, nullif(?, ''), ?, ?, ?, ?, ?, ?)";
    constexpr const char* kUpdate =
        "UPDATE KV_PICINFO SET DATECREATED = ?, SOURCE = ?, SOURCETYPE = ?, AUDIOFILE = ?, NAME = nullif(?, "
        "''), "
        "DESCRIPTION = ?, DATA1 = ?, DATA2 = ?, DATA3 = ?, MEMO1 = ? WHERE PICID = ?";
    return RunTransaction(m_database, [&] {
        m_database.Execute(HasRow(m_database, picId) ? kUpdate : kInsert, ToDayNumber(info.dateCreated),
                           info.source, static_cast<int>(info.sourceType), info.audioFile,
                           CutToLength(info.name, kMaxPictureNameLength), info.description, info.data1,
                           info.data2, info.data3, info.memo1, picId);
        if (HasDateModified(m_database))
            m_database.Execute("UPDATE KV_PICINFO SET DATEMODIFIED = ? WHERE PICID = ?",
                               ToDayNumber(info.dateModified), picId);
        return true;
    });
}

bool CPicInfoSet::DeletePicInfo(const QString& picId)
{
    return ChangeRows(m_database, "DELETE FROM KV_PICINFO WHERE PICID = ?", picId) > 0;
}

} // namespace tessaly
