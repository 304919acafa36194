#include "shelf/document/log_checkpointer.h"

#include "platform/base/errors.h"
#include "shared/database/reporting.h"
#include "shared/support/file_names.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace tessaly {
namespace {

/// What the engine does after each commit when nobody says otherwise.
constexpr int kAutoCheckpointPages = 1000;

/// The log's share of the room left on the disk once everything incoming is written.
constexpr qint64 kLogShareOfFreeSpace = 4;

/// Each page of the log has a header of this size.
constexpr qint64 kFrameHeaderBytes = 24;
/// Each page that holds part of a picture keeps these bytes for the next one's number.
constexpr qint64 kPageLinkBytes = 4;
/// The pages of a batch beside those of its pictures: the tables' and indexes' own.
constexpr qint64 kOtherPages = 16;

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

/// Bytes; the setting counts pages when positive and kibibytes when negative.
qint64 CacheBytes(LibraryDatabase& database, qint64 pageSize)
{
    const qint64 size = Pragma(database, "PRAGMA cache_size");
    return size < 0 ? -size * 1024 : size * pageSize;
}

/// The file that the connection has open for the library or its log; null when it has none open.
sqlite3_file* EngineFile(sqlite3* connection, int which)
{
    sqlite3_file* file = nullptr;
    sqlite3_file_control(connection, "main", which, &file);
    return file && file->pMethods ? file : nullptr;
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
    // Half the log's bound, so that the log can take a whole batch beyond the point where it starts again.
    m_batchBytes = std::min(CacheBytes(m_database, m_pageSize), m_restartBytes) / 2;
    m_copying = std::thread([this] { Follow(m_copied, [this] { Copy(); }); });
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
    // Without the syncing each commit waits for the disk, as it always does.
    Reported([this] {
        StartSyncing();
        return true;
    });
}

void LogCheckpointer::StartSyncing()
{
    m_syncer = OpenDaoDatabase(m_database.Path());
    // A read opens the log's file.
    Pragma(*m_syncer, "PRAGMA schema_version");
    m_syncedLog = EngineFile(m_syncer->Handle(), SQLITE_FCNTL_JOURNAL_POINTER);
    m_syncedLibrary = EngineFile(m_syncer->Handle(), SQLITE_FCNTL_FILE_POINTER);
    if (!m_syncedLog || !m_syncedLibrary)
        return;
    m_synchronous = Pragma(m_database, "PRAGMA synchronous");
    m_syncing = std::thread([this] { Follow(m_synced, [this] { Sync(); }); });
    m_database.Execute("PRAGMA synchronous = NORMAL");
}

bool LogCheckpointer::Finish() noexcept
{
    if (!m_copying.joinable())
        return m_syncFailure == SQLITE_OK;
    sqlite3_wal_autocheckpoint(m_database.Handle(), kAutoCheckpointPages);
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_copying.join();
    if (m_syncing.joinable())
        m_syncing.join();
    {
        const MessageCapture silence;
        Reported([this] {
            m_database.Execute("PRAGMA journal_size_limit = " + std::to_string(m_sizeLimit));
            if (m_synchronous)
                m_database.Execute("PRAGMA synchronous = " + std::to_string(*m_synchronous));
            return true;
        });
    }
    CutBackLog();
    if (m_syncFailure == SQLITE_OK)
        return true;
    ReportException(DatabaseError(QString::fromUtf8(sqlite3_errstr(m_syncFailure)), SQLITE_IOERR, false));
    return false;
}

void LogCheckpointer::CutBackLog() noexcept
{
    // Otherwise the log keeps its largest size until a later commit starts it again. Cutting it needs every
    // reader out of it: one that is still in it is not waited for, and the engine cuts the log later.
    sqlite3_busy_handler(m_copier->Handle(), nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(m_copier->Handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

qint64 LogCheckpointer::PagesFor(qint64 bytes) const
{
    const qint64 pages = bytes / (m_pageSize - kPageLinkBytes) + 1 + kOtherPages;
    return pages * (m_pageSize + kFrameHeaderBytes);
}

bool LogCheckpointer::HasRoom(qint64 bytes, qint64 uncopied, qint64 logEnd) const
{
    const std::optional<qint64> free = FreeDiskSpace(m_database.Path());
    // The log only takes more room where it grows beyond its file.
    const qint64 logFile = QFileInfo(m_database.Path() + "-wal").size();
    const qint64 logGrowth = std::max<qint64>(logEnd + bytes - logFile, 0);
    return !free || *free >= uncopied + logGrowth + bytes;
}

bool LogCheckpointer::HasRoomFor(qint64 bytes)
{
    if (!m_copying.joinable())
        return true;
    const qint64 batch = PagesFor(bytes);
    // At most the whole log is still to be copied, and the batch goes after it.
    if (HasRoom(batch, m_logBytes, m_logBytes))
        return true;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_copied >= m_commits; });
    const qint64 uncopied = m_uncopiedBytes.value_or(m_logBytes);
    lock.unlock();
    // A log that has been wholly copied starts again from its beginning.
    return HasRoom(batch, uncopied, uncopied > 0 ? m_logBytes : 0);
}

void LogCheckpointer::Committed(qint64 logBytes) noexcept
{
    m_logBytes = logBytes;
    std::unique_lock lock(m_mutex);
    const std::uint64_t commit = ++m_commits;
    m_changed.notify_all();
    // Waiting for more than one copy could mean waiting for a reader that still holds older pages.
    if (logBytes + m_batchBytes >= m_restartBytes)
        m_changed.wait(lock, [&] { return m_copied >= commit; });
}

void LogCheckpointer::Follow(std::uint64_t& followed, const std::function<void()>& work)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return m_stopping || followed < m_commits; });
        if (followed == m_commits)
            return;
        const std::uint64_t commits = m_commits;
        lock.unlock();
        work();
        lock.lock();
        followed = commits;
        m_changed.notify_all();
    }
}

void LogCheckpointer::Copy() noexcept
{
    // Copies what no reader still needs. The log stays whole until a commit starts it again, so a failure
    // here loses nothing.
    int logPages = 0;
    int copiedPages = 0;
    const int result = sqlite3_wal_checkpoint_v2(m_copier->Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &logPages, &copiedPages);
    const std::scoped_lock lock(m_mutex);
    m_uncopiedBytes.reset();
    if (result == SQLITE_OK)
        m_uncopiedBytes = (logPages - copiedPages) * (m_pageSize + kFrameHeaderBytes);
}

void LogCheckpointer::Sync() noexcept
{
    // Any connection's files will do: the system writes out what every one of them has written.
    for (sqlite3_file* file : {m_syncedLog, m_syncedLibrary}) {
        if (const int result = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL); result != SQLITE_OK) {
            const std::scoped_lock lock(m_mutex);
            m_syncFailure = result;
        }
    }
}

} // namespace tessaly
