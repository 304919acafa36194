#include "shelf/document/shelf_list.h"

#include "resources/strings/shelves.h"
#include "shared/database/transactions.h"
#include "shared/support/resource_library.h"
#include "shelf/document/placement.h"

#include <span>

namespace tessaly {
namespace {

constexpr int kFirstStoredShelf = 1;
const QString kAllAlbumsKey = QStringLiteral("a");

} // namespace

bool ShelfList::Load(LibraryDatabase& database)
{
    Clear();
    const auto stored = CShelfSet(database).QueryAll();
    if (!stored)
        return false;
    m_database = &database;
    m_shelves = {{.name = LoadString(ids::AllAlbums), .orderKey = kAllAlbumsKey}};
    m_shelves.insert(m_shelves.end(), stored->begin(), stored->end());
    return true;
}

void ShelfList::Clear()
{
    m_shelves.clear();
    m_database = nullptr;
}

int ShelfList::IndexOf(const QString& shelfId) const
{
    const auto found = std::ranges::find(m_shelves, shelfId, &CShelfItem::id);
    return found == m_shelves.end() ? -1 : static_cast<int>(found - m_shelves.begin());
}

const CShelfItem* ShelfList::At(int index) const
{
    return index >= 0 && index < Count() ? &m_shelves[index] : nullptr;
}

std::optional<QString> ShelfList::AddShelf(const QString& name)
{
    return m_database ? Place(m_shelves, {.name = name}, Count()) : std::nullopt;
}

bool ShelfList::MoveShelf(const QString& shelfId, const std::optional<QString>& beforeId)
{
    const int from = IndexOf(shelfId);
    if (from < kFirstStoredShelf)
        return false;
    const int found = beforeId ? IndexOf(*beforeId) : -1;
    const int before = found < 0 ? Count() : std::max(found, kFirstStoredShelf);
    const int to = before > from ? before - 1 : before;
    if (to == from)
        return true;
    auto others = m_shelves;
    others.erase(others.begin() + from);
    return Place(std::move(others), m_shelves[from], to).has_value();
}

bool ShelfList::RenameShelf(const QString& shelfId, const QString& name)
{
    const int index = IndexOf(shelfId);
    const auto rename = [&] {
        CShelfSet shelves(*m_database);
        return shelves.CheckNameIsFree(name) &&
               shelves.UpdateShelf({shelfId, name, m_shelves[index].orderKey});
    };
    if (index < kFirstStoredShelf || !RunTransaction(*m_database, rename))
        return false;
    m_shelves[index].name = name;
    emit Changed();
    return true;
}

bool ShelfList::DeleteShelf(const QString& shelfId)
{
    const int index = IndexOf(shelfId);
    if (index < kFirstStoredShelf || !CShelfSet(*m_database).DeleteShelf(shelfId))
        return false;
    const CShelfItem deleted = m_shelves[index];
    m_shelves.erase(m_shelves.begin() + index);
    emit Changed();
    emit ShelfDeleted(deleted.id, index);
    return true;
}

/// Stores `shelf`, which is new when it has no id, at `index` of the others. Answers its id.
std::optional<QString> ShelfList::Place(std::vector<CShelfItem> others, CShelfItem shelf, int index)
{
    const auto stored = std::span(others).subspan(kFirstStoredShelf);
    QStringList keys;
    for (const CShelfItem& other : stored)
        keys << other.orderKey;
    const Placement placement = PlaceAmong(keys, index - kFirstStoredShelf, kAllAlbumsKey);
    shelf.orderKey = placement.key;

    const auto write = [&] {
        CShelfSet shelves(*m_database);
        for (qsizetype i = 0; i < placement.renumbered.size(); ++i) {
            stored[i].orderKey = placement.renumbered[i];
            if (!shelves.UpdateShelf(stored[i]))
                return false;
        }
        if (!shelf.id.isEmpty())
            return shelves.UpdateShelf(shelf);
        shelf.id = shelves.AddShelf(shelf.name, shelf.orderKey).value_or(QString());
        return !shelf.id.isEmpty();
    };
    if (!RunTransaction(*m_database, write))
        return std::nullopt;
    others.insert(others.begin() + index, shelf);
    m_shelves = std::move(others);
    emit Changed();
    return shelf.id;
}

} // namespace tessaly
