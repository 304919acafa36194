#include "shared/database/field_names.h"

#include "resources/strings/database.h"
#include "shared/database/reporting.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

std::optional<QString> NullIfEmpty(const QString& albumId)
{
    return albumId.isEmpty() ? std::nullopt : std::optional(albumId);
}

QHash<QString, QString> NamesOfAlbum(const CFieldNameSet& set, const QString& albumId)
{
    QHash<QString, QString> names = set.QueryNames({});
    if (!albumId.isEmpty())
        names.insert(set.QueryNames(albumId));
    return names;
}

/// A map of the defaults alone has no names of its own.
void DeleteOwnNames(CFieldNameSet& set, const QString& albumId)
{
    if (albumId.isEmpty())
        return;
    for (const DataFieldId id : kDataFields)
        set.DeleteFieldName(albumId, GetDBFieldName(id));
}

} // namespace

std::optional<QString> CFieldNameSet::FindFieldName(const QString& albumId, const QString& column) const
{
    sql::Rows rows =
        m_database.Query("SELECT USERNAME FROM KV_FIELDNAMES WHERE ALBUMID IS ? AND DBFIELDNAME = ?",
                         NullIfEmpty(albumId), column);
    return rows.Next() ? std::optional(rows.Text(0)) : std::nullopt;
}

QHash<QString, QString> CFieldNameSet::QueryNames(const QString& albumId) const
{
    QHash<QString, QString> names;
    sql::Rows rows = m_database.Query(
        "SELECT DBFIELDNAME, USERNAME FROM KV_FIELDNAMES WHERE ALBUMID IS ? AND USERNAME <> ''",
        NullIfEmpty(albumId));
    while (rows.Next())
        names.insert(rows.Text(0), rows.Text(1));
    return names;
}

bool CFieldNameSet::SetFieldName(const QString& albumId, const QString& column, const QString& userName)
{
    bool added = false;
    UpdateWithRetry(m_database, [&] {
        added = !FindFieldName(albumId, column);
        m_database.Execute(
            added ? "INSERT INTO KV_FIELDNAMES (USERNAME, ALBUMID, DBFIELDNAME) VALUES (?, ?, ?)"
                  : "UPDATE KV_FIELDNAMES SET USERNAME = ? WHERE ALBUMID IS ? AND DBFIELDNAME = ?",
            userName, NullIfEmpty(albumId), column);
    });
    return added;
}

bool CFieldNameSet::DeleteFieldName(const QString& albumId, const QString& column)
{
    qint64 deleted = 0;
    DeleteWithRetry(m_database, [&] {
        deleted = m_database.Execute("DELETE FROM KV_FIELDNAMES WHERE ALBUMID IS ? AND DBFIELDNAME = ?",
                                     NullIfEmpty(albumId), column);
    });
    return deleted > 0;
}

bool CFieldNameMap::Load(LibraryDatabase& database, const QString& albumId)
{
    // The names held stay until the new ones are read: a refused read keeps them.
    auto names = Reported([&] { return std::optional(NamesOfAlbum(CFieldNameSet(database), albumId)); });
    if (!names)
        return false;
    m_database = &database;
    m_albumId = albumId;
    m_names = std::move(*names);
    return true;
}

QString CFieldNameMap::GetFieldName(DataFieldId id) const
{
    if (id == DataFieldId::All)
        return LoadString(ids::AllFields);
    const QString column = GetDBFieldName(id);
    return m_names.value(column, column);
}

bool CFieldNameMap::SetFieldNames(const std::vector<FieldName>& names)
{
    return Change([&](CFieldNameSet& set) {
        for (const auto& [id, typed] : names) {
            if (!IsDataField(id))
                continue;
            const QString column = GetDBFieldName(id);
            const QString name = typed.endsWith(':') ? typed.chopped(1) : typed;
            if (!m_albumId.isEmpty() && set.FindFieldName({}, column) == name)
                set.DeleteFieldName(m_albumId, column);
            else
                set.SetFieldName(m_albumId, column, name);
        }
    });
}

bool CFieldNameMap::SetFieldName(DataFieldId id, const QString& name)
{
    return SetFieldNames({{id, name}});
}

bool CFieldNameMap::UseDefaults()
{
    return Change([&](CFieldNameSet& set) { DeleteOwnNames(set, m_albumId); });
}

bool CFieldNameMap::SaveAsDefaults()
{
    return Change([&](CFieldNameSet& set) {
        for (const DataFieldId id : kDataFields) {
            if (const QString column = GetDBFieldName(id); m_names.contains(column))
                set.SetFieldName({}, column, m_names.value(column));
        }
        DeleteOwnNames(set, m_albumId);
    });
}

bool CFieldNameMap::Change(const std::function<void(CFieldNameSet&)>& write)
{
    QHash<QString, QString> names;
    const auto change = [&] {
        CFieldNameSet set(*m_database);
        write(set);
        names = NamesOfAlbum(set, m_albumId);
        return true;
    };
    if (!m_database || !RunTransaction(*m_database, change))
        return false;
    m_names = names;
    return true;
}

} // namespace tessaly
