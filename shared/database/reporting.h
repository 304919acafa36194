#pragma once

// How record sets turn exceptions into queued messages.

#include "shared/database/transactions.h"
#include "shared/support/messages.h"

namespace tessaly {

/// What `work` answers; when it throws, its message is queued and the answer is false, nothing or "failed".
template <typename Work>
auto Reported(const Work& work, StringId fallbackId = StringId::None) -> decltype(work())
{
    try {
        return work();
    } catch (const std::exception& exception) {
        ReportException(exception, fallbackId);
        decltype(work()) failure{};
        if constexpr (requires { failure.failed; })
            failure.failed = true;
        return failure;
    }
}

/// Runs one writing statement and answers how many rows it changed; nothing after a queued message.
std::optional<qint64> ChangeRows(LibraryDatabase& database, std::string_view sql, const auto&... values)
{
    return Reported([&] {
        std::optional<qint64> changed;
        const auto write = [&] { changed = database.Execute(sql, values...); };
        // A single statement is whole or undone by itself, so bulk work is spared a savepoint.
        database.InTransaction() ? write() : UpdateWithRetry(database, write);
        return changed;
    });
}

/// The first row of a query, made into a value by `read`.
template <typename Read>
auto QueryOne(LibraryDatabase& database, const Read& read, std::string_view sql, const auto&... values)
{
    using Answer = Found<std::invoke_result_t<Read, const sql::Rows&>>;
    return Reported([&] {
        sql::Rows rows = database.Query(sql, values...);
        return rows.Next() ? Answer{read(rows)} : Answer{};
    });
}

/// All rows of a query; nothing after a queued message.
template <typename Read>
auto QueryAll(LibraryDatabase& database, const Read& read, std::string_view sql, const auto&... values)
{
    return Reported([&] {
        std::vector<std::invoke_result_t<Read, const sql::Rows&>> all;
        for (sql::Rows rows = database.Query(sql, values...); rows.Next();)
            all.push_back(read(rows));
        return std::optional(std::move(all));
    });
}

} // namespace tessaly
