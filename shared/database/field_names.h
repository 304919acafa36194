#pragma once

#include "shared/database/data_field.h"
#include "shared/database/library_database.h"

#include <QHash>

namespace tessaly {

/// The rows of KV_FIELDNAMES. An empty album id means the library-wide defaults.
/// Unlike the other record sets it throws DatabaseError.
class CFieldNameSet {
public:
    explicit CFieldNameSet(LibraryDatabase& database) : m_database(database) {}

    /// The user name of the row, if there is one.
    std::optional<QString> FindFieldName(const QString& albumId, const QString& column) const;
    /// User names by column, without the empty ones.
    QHash<QString, QString> QueryNames(const QString& albumId) const;
    /// True when a row was added, false when one was edited.
    bool SetFieldName(const QString& albumId, const QString& column, const QString& userName);
    /// True when there was a row.
    bool DeleteFieldName(const QString& albumId, const QString& column);

private:
    LibraryDatabase& m_database;
};

struct FieldName {
    DataFieldId id;
    QString name;
};

/// What one album calls its data fields. A change is written at once, wholly or not at all; false means that
/// no database is loaded or that a message is queued. The database must outlive the changes.
class CFieldNameMap {
public:
    /// An empty album id loads the defaults alone.
    bool Load(LibraryDatabase& database, const QString& albumId);

    /// The column's name when the user gave none.
    QString GetFieldName(DataFieldId id) const;

    /// A name loses one trailing colon.
    bool SetFieldNames(const std::vector<FieldName>& names);
    bool SetFieldName(DataFieldId id, const QString& name);
    /// Forgets the album's own names.
    bool UseDefaults();
    /// Makes this album's names those of every album that has none of its own.
    bool SaveAsDefaults();

private:
    bool Change(const std::function<void(CFieldNameSet&)>& write);

    LibraryDatabase* m_database = nullptr;
    QString m_albumId;
    QHash<QString, QString> m_names;
};

} // namespace tessaly
