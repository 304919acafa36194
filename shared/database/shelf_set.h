#pragma once

#include "shared/database/library_database.h"

namespace tessaly {

/// One row of KV_SHELVES.
struct CShelfItem {
    QString id;
    QString name;
    QString orderKey;

    bool operator==(const CShelfItem&) const = default;
};

/// The shelves. A database failure queues its message and gives false or nothing. Names compare without case.
class CShelfSet {
public:
    explicit CShelfSet(LibraryDatabase& database) : m_database(database) {}

    /// In order.
    std::optional<std::vector<CShelfItem>> QueryAll() const;
    Found<CShelfItem> QueryById(const QString& shelfId) const;
    Found<CShelfItem> QueryByName(const QString& name) const;
    /// False, with a message queued, when a shelf has that name.
    bool CheckNameIsFree(const QString& name) const;
    /// The first free one of "base", "base 2", ...; the base is "Albums" when empty.
    std::optional<QString> MakeUniqueShelfName(const QString& base = {}) const;

    /// Answers the new id. A name in use is refused with a message.
    std::optional<QString> AddShelf(const QString& name, const QString& orderKey);
    /// These two are also false, without a message, when there is no such shelf.
    bool UpdateShelf(const CShelfItem& shelf);
    bool DeleteShelf(const QString& shelfId);

    /// The id of the first shelf; "My Albums" is added when there is none.
    std::optional<QString> EnsureDefaultShelf();
    /// Puts the shelves that have no order key after the others.
    bool RepairOrderKeys();

private:
    LibraryDatabase& m_database;
};

} // namespace tessaly
