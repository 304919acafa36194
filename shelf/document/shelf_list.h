#pragma once

#include "shared/database/shelf_set.h"

#include <QObject>

namespace tessaly {

/// The shelves of a library in their order. The first is "All Albums", which has an empty id, is not stored
/// and can't be changed. Each change is committed before memory and views follow; a failure queues its
/// message.
class ShelfList : public QObject {
    Q_OBJECT

public:
    /// The database must stay open until Clear.
    bool Load(LibraryDatabase& database);
    void Clear();

    const std::vector<CShelfItem>& Items() const { return m_shelves; }
    int Count() const { return static_cast<int>(m_shelves.size()); }
    /// -1 when there is no such shelf.
    int IndexOf(const QString& shelfId) const;
    /// Null when there is none; valid until the next change.
    const CShelfItem* At(int index) const;

    /// At the end. Answers the new id.
    std::optional<QString> AddShelf(const QString& name);
    /// Before "All Albums" means first of the others, before nothing means last.
    bool MoveShelf(const QString& shelfId, const std::optional<QString>& beforeId);
    bool RenameShelf(const QString& shelfId, const QString& name);
    /// Its albums stay, under "All Albums" only.
    bool DeleteShelf(const QString& shelfId);

signals:
    /// A shelf came, went, moved or got another name.
    void Changed();
    /// Follows Changed, with the index that the shelf had.
    void ShelfDeleted(const QString& shelfId, int index);

private:
    std::optional<QString> Place(std::vector<CShelfItem> others, CShelfItem shelf, int index);

    LibraryDatabase* m_database = nullptr;
    std::vector<CShelfItem> m_shelves;
};

} // namespace tessaly
