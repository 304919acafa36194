#include "shelf/document/log_checkpointer.h"

#include "shared/database/reporting.h"
#include "shared/support/file_names.h"

#include <sqlite3.h>

#include <algorithm>

namespace tessaly {
namespace {

/// What the engine does after each commit when nobody says otherwise.
constexpr int kAutoCheckpointPages = 1000;

/// The log's share of the room left on the disk once everything incoming is written.
constexpr qint64 kLogShareOfFreeSpace = 4;

qint64 BoundedRestartBytes(const QString& path, qint64 incomingBytes, qint64 restartBytes)
{
    const std::optional<qint64> free = FreeDiskSpace(path);
    if (!free)
        return restartBytes;
    return std::min(restartBytes, std::max<qint64>(*free - incomingBytes, 0) / kLogShareOfFreeSpace);
}

qint64 Pragma(LibraryDatabase& database, std::string_view pragma)
{
    sql::Rows rows = database.Query(pragma);
    return rows.Next() ? rows.Integer(0) : 0;
}

bool HasLog(LibraryDatabase& database)
{
    sql::Rows rows = database.Query("PRAGMA journal_mode");
    return rows.Next() && rows.Text(0) == "wal";
}

} // namespace

LogCheckpointer::LogCheckpointer(LibraryDatabase& database, qint64 incomingBytes, qint64 restartBytes)
    : m_database(database), m_restartBytes(BoundedRestartBytes(database.Path(), incomingBytes, restartBytes))
{
    // Without the thread the engine goes on copying after each commit, as it always does.
    const MessageCapture silence;
    Reported([this] {
        Start();
        return true;
    });
}

void LogCheckpointer::Start()
{
    if (!HasLog(m_database))
        return;
    m_copier = OpenDaoDatabase(m_database.Path());
    m_pageSize = Pragma(m_database, "PRAGMA page_size");
    m_sizeLimit = Pragma(m_database, "PRAGMA journal_size_limit");
    m_thread = std::thread(&LogCheckpointer::Run, this);
    // The log is written over from its beginning each time: cut short, it would have to grow again.
    m_database.Execute("PRAGMA journal_size_limit = -1");
    sqlite3_wal_hook(
        m_database.Handle(),
        [](void* self, sqlite3*, const char*, int frames) {
            auto& checkpointer = *static_cast<LogCheckpointer*>(self);
            checkpointer.Committed(frames * checkpointer.m_pageSize);
            return SQLITE_OK;
        },
        this);
}

LogCheckpointer::~LogCheckpointer()
{
    if (!m_thread.joinable())
        return;
    sqlite3_wal_autocheckpoint(m_database.Handle(), kAutoCheckpointPages);
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    const MessageCapture silence;
    Reported([this] {
        m_database.Execute("PRAGMA journal_size_limit = " + std::to_string(m_sizeLimit));
        return true;
    });
    CutBackLog();
}

void LogCheckpointer::CutBackLog() noexcept
{
    // Otherwise the log keeps its largest size until a later commit starts it again. Cutting it needs every
    // reader out of it: one that is still in it is not waited for, and the engine cuts the log later.
    sqlite3_busy_handler(m_copier->Handle(), nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(m_copier->Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void LogCheckpointer::Committed(qint64 logBytes) noexcept
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t commit = ++m_commits;
    m_changed.notify_all();
    // Waiting for more than one copy could mean waiting for a reader that still holds older pages.
    if (logBytes >= m_restartBytes)
        m_changed.wait(lock, [&] { return m_copied >= commit; });
}

void LogCheckpointer::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_copied < m_commits; });
        if (m_copied == m_commits)
            return;
        const std::uint64_t commits = m_commits;
        lock.unlock();
        // Copies what no reader still needs. The log stays whole until a commit starts it again, so a
        // failure here loses nothing.
        sqlite3_wal_checkpoint_v2(m_copier->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        m_copied = commits;
        m_changed.notify_all();
    }
}

} // namespace tessaly
