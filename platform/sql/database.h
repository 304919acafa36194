#pragma once

#include "platform/sql/rows.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;

namespace tessaly::sql {

enum class Access { ReadWrite, ReadOnly };

/// A file whose folder this program can't write to is opened read only, whatever was asked for.
bool IsInReadOnlyFolder(const QString& path);

/// A connection to an existing SQLite file, for one thread at a time. Every failure is a DatabaseError.
///
/// Statements are prepared once and kept, so their text must not vary with data: values go in through "?".
/// Queries may call casefold(text), which folds the case of all of Unicode and turns NULL into ''.
class Database {
public:
    /// How long a statement waits for another connection's lock before it fails.
    static constexpr std::chrono::milliseconds kLockWait{250};

    /// Never creates the file, and distrusts its schema. The file is first read by the first statement.
    Database(const QString& path, Access access);
    ~Database();
    Q_DISABLE_COPY_MOVE(Database)

    const QString& Path() const { return m_path; }

    [[nodiscard]] Rows Query(std::string_view sql, const auto&... values)
    {
        Rows rows = Prepare(sql);
        (rows.Bind(values), ...);
        return rows;
    }

    bool Exists(std::string_view sql, const auto&... values) { return Query(sql, values...).Next(); }

    /// Answers the number of rows that an INSERT, UPDATE or DELETE changed.
    qint64 Execute(std::string_view sql, const auto&... values) { return RunToEnd(Query(sql, values...)); }

    /// Names compare without case. A view is no table.
    bool HasTable(const QString& table);
    bool HasColumn(const char* table, const char* column);

    bool InTransaction() const { return m_depth > 0; }

    /// Runs `action` once the outermost transaction has committed and freed its lock, at once when there is
    /// none, and never when the work around this call is rolled back.
    void AfterCommit(std::function<void()> action);

    /// For what this class doesn't wrap: backups, functions, interrupts.
    sqlite3* Handle() const { return m_handle.get(); }

private:
    friend class Transaction;

    struct TextHash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    Rows Prepare(std::string_view sql);
    qint64 RunToEnd(Rows rows);

    QString m_path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> m_idleStatements;
    int m_depth = 0;
    std::vector<std::function<void()>> m_afterCommit;
};

/// While it lives, a statement on `database` that meets another connection's lock fails at once, where it
/// would wait for a while: for the main thread's reads that can as well be made again later.
class WithoutLockWait {
public:
    explicit WithoutLockWait(Database& database);
    ~WithoutLockWait();
    Q_DISABLE_COPY_MOVE(WithoutLockWait)

private:
    Database& m_database;
};

} // namespace tessaly::sql
