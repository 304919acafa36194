#include "platform/sql/database.h"

#include "platform/base/errors.h"
#include "platform/sql/failure.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessaly::sql {
namespace {

QByteArray Folded(QByteArrayView utf8)
{
    const bool ascii = std::ranges::all_of(utf8, [](char byte) { return static_cast<uchar>(byte) < 0x80; });
    return ascii ? utf8.toByteArray().toLower() : QString::fromUtf8(utf8).toCaseFolded().toUtf8();
}

void CaseFold(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const unsigned char* text = sqlite3_value_text(arguments[0]);
    try {
        const QByteArray folded = text ? Folded({text, sqlite3_value_bytes(arguments[0])}) : QByteArray();
        sqlite3_result_text64(context, folded.constData(), static_cast<sqlite3_uint64>(folded.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

/// Looks every millisecond. The engine's own waits grow longer, and would miss the short gaps between another
/// program's batches.
int WaitForLock(void*, int earlierWaits)
{
    sqlite3_sleep(1);
    return earlierWaits < Database::kLockWait.count();
}

/// Archives come from strangers: their schema may not run queries of its own or call our functions.
void Distrust(sqlite3* connection)
{
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

/// The engine gives a meaning of its own to "", ":memory:" and "file:...", but not to paths that start so.
QByteArray LiteralFileName(const QString& path)
{
    return QFile::encodeName(path.startsWith('/') ? path : "./" + path);
}

/// The engine would open a pipe or a device too, and wait without end for a pipe's writer. A missing file is
/// left to the engine.
bool IsOtherThanFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

/// The engine needs a journal, or the index of a write-ahead log, beside the file for writing; where it can
/// make neither, reading is all it could do, and is done so from the start.
Access AccessIn(const QString& path, Access access)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return access == Access::ReadWrite && ::access(folder.constData(), W_OK) != 0 ? Access::ReadOnly : access;
}

} // namespace

bool IsInReadOnlyFolder(const QString& path)
{
    return AccessIn(path, Access::ReadWrite) == Access::ReadOnly;
}

Database::Database(const QString& path, Access access) : m_path(path), m_handle(nullptr, sqlite3_close_v2)
{
    if (IsOtherThanFile(path))
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)), SQLITE_CANTOPEN, false);
    const int mode =
        AccessIn(path, access) == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* connection = nullptr;
    const int result =
        sqlite3_open_v2(LiteralFileName(path).constData(), &connection, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    m_handle.reset(connection);
    if (result != SQLITE_OK)
        ThrowLastError(connection);

    Distrust(connection);
    sqlite3_busy_handler(connection, WaitForLock, nullptr);
    sqlite3_create_function(connection, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CaseFold,
                            nullptr, nullptr);
    Execute("PRAGMA cell_size_check = ON");
}

WithoutLockWait::WithoutLockWait(Database& database) : m_database(database)
{
    sqlite3_busy_handler(m_database.Handle(), nullptr, nullptr);
}

WithoutLockWait::~WithoutLockWait()
{
    sqlite3_busy_handler(m_database.Handle(), WaitForLock, nullptr);
}

Database::~Database()
{
    for (const auto& [sql, statement] : m_idleStatements)
        sqlite3_finalize(statement);
}

bool Database::HasTable(const QString& table)
{
    return Exists("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", table);
}

bool Database::HasColumn(const char* table, const char* column)
{
    const int result = sqlite3_table_column_metadata(Handle(), "main", table, column, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr);
    if (result != SQLITE_OK && result != SQLITE_ERROR)
        ThrowLastError(Handle());
    return result == SQLITE_OK;
}

void Database::AfterCommit(std::function<void()> action)
{
    if (InTransaction())
        m_afterCommit.push_back(std::move(action));
    else
        action();
}

Rows Database::Prepare(std::string_view sql)
{
    if (InTransaction() && sqlite3_get_autocommit(Handle()))
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_ABORT_ROLLBACK)), SQLITE_ABORT, false);

    auto slot = m_idleStatements.find(sql);
    if (slot == m_idleStatements.end())
        slot = m_idleStatements.emplace(sql, nullptr).first;

    sqlite3_stmt* statement = std::exchange(slot->second, nullptr);
    if (!statement && sqlite3_prepare_v3(Handle(), sql.data(), static_cast<int>(sql.size()),
                                         SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        ThrowLastError(Handle());
    return Rows(statement, &slot->second);
}

qint64 Database::RunToEnd(Rows rows)
{
    while (rows.Next()) {
    }
    return sqlite3_changes64(Handle());
}

} // namespace tessaly::sql
