#include "shared/database/shelf_set.h"

#include "resources/strings/shelves.h"
#include "shared/database/keys.h"
#include "shared/database/reporting.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

const std::string kSelect = "SELECT SHELFID, SHELFNAME, ORDERINDEX FROM KV_SHELVES ";

CShelfItem ReadShelf(const sql::Rows& row)
{
    return {row.Text(0), row.Text(1), row.Text(2)};
}

/// Shelves without a key go to the end and get one. All are renumbered when the keys run out.
std::vector<CShelfItem> WithKeys(std::vector<CShelfItem> shelves)
{
    const auto hasKey = [](const CShelfItem& shelf) { return !shelf.orderKey.isEmpty(); };
    // Not the ranges form: Clang 14, which builds the fuzzers, fails on the subrange that it returns.
    std::stable_partition(shelves.begin(), shelves.end(), hasKey);
    QString last;
    for (CShelfItem& shelf : shelves) {
        if (!hasKey(shelf))
            shelf.orderKey = OrderKeyAfter(last).value_or(QString());
        last = std::max(last, shelf.orderKey);
    }
    if (!std::ranges::all_of(shelves, hasKey)) {
        QStringList keys = FreshOrderKeys(std::ssize(shelves));
        for (CShelfItem& shelf : shelves)
            shelf.orderKey = keys.takeFirst();
    }
    return shelves;
}

} // namespace

std::optional<std::vector<CShelfItem>> CShelfSet::QueryAll() const
{
    return tessaly::QueryAll(m_database, ReadShelf, kSelect + "ORDER BY ORDERINDEX");
}

Found<CShelfItem> CShelfSet::QueryById(const QString& shelfId) const
{
    return QueryOne(m_database, ReadShelf, kSelect + "WHERE SHELFID = ?", shelfId);
}

Found<CShelfItem> CShelfSet::QueryByName(const QString& name) const
{
    return QueryOne(m_database, ReadShelf, kSelect + "WHERE casefold(SHELFNAME) = casefold(?)", name);
}

bool CShelfSet::CheckNameIsFree(const QString& name) const
{
    const auto namesake = QueryByName(name);
    if (namesake)
        ReportMessageString(ids::ShelfNameInUse, name);
    return !namesake && !namesake.failed;
}

std::optional<QString> CShelfSet::MakeUniqueShelfName(const QString& base) const
{
    const QString stem = base.isEmpty() ? LoadString(ids::DefaultShelfName) : base;
    QString name = stem;
    for (int number = 2;; ++number) {
        const auto namesake = QueryByName(name);
        if (!namesake)
            return namesake.failed ? std::nullopt : std::optional(name);
        name = stem + ' ' + QString::number(number);
    }
}

std::optional<QString> CShelfSet::AddShelf(const QString& name, const QString& orderKey)
{
    QString shelfId;
    const auto add = [&] {
        if (!CheckNameIsFree(name))
            return false;
        do
            shelfId = MakeRandomName(kShelfIdLength);
        while (QueryById(shelfId));
        return m_database.Execute("INSERT INTO KV_SHELVES (SHELFID, SHELFNAME, ORDERINDEX) VALUES (?, ?, ?)",
                                  shelfId, name, orderKey) > 0;
    };
    return RunTransaction(m_database, add) ? std::optional(shelfId) : std::nullopt;
}

bool CShelfSet::UpdateShelf(const CShelfItem& shelf)
{
    return ChangeRows(m_database, "UPDATE KV_SHELVES SET SHELFNAME = ?, ORDERINDEX = ? WHERE SHELFID = ?",
                      shelf.name, shelf.orderKey, shelf.id) > 0;
}

bool CShelfSet::DeleteShelf(const QString& shelfId)
{
    return ChangeRows(m_database, "DELETE FROM KV_SHELVES WHERE SHELFID = ?", shelfId) > 0;
}

std::optional<QString> CShelfSet::EnsureDefaultShelf()
{
    const auto shelves = QueryAll();
    if (!shelves)
        return std::nullopt;
    return shelves->empty() ? AddShelf(LoadString(ids::FirstShelfName), FreshOrderKeys(1).first())
                            : shelves->front().id;
}

bool CShelfSet::RepairOrderKeys()
{
    return RunTransaction(m_database, [this] {
        const auto stored = QueryAll();
        return stored && std::ranges::all_of(WithKeys(*stored), [&](const CShelfItem& shelf) {
                   return std::ranges::count(*stored, shelf) > 0 || UpdateShelf(shelf);
               });
    });
}

} // namespace tessaly
