#pragma once

#include "shared/database/library_database.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3_file;

namespace tessaly {

/// Bulk writing into a library that has its log writes every byte twice: into the log, and from there into
/// the library. While this lives, a thread with a connection of its own does the second for each commit while
/// the next batch goes into the log. The log only starts again from its beginning after a commit that found
/// it wholly copied, so once the next batch could take it beyond `restartBytes` a commit waits for the
/// copying to catch up. That bound is lower where the disk would run short: the log takes at most a quarter
/// of what stays free after the `incomingBytes` about to be written, or one picture where that is less.
/// Afterwards the log is cut back unless a reader still needs it. Does nothing when the library has no log.
///
/// A commit doesn't wait for the disk either: another thread brings the log and the library onto it after
/// each one, so that the disk is never idle and the copying finds its pages written. A commit that is not yet
/// on the disk may be lost at a power failure, but never damages the library, and every one is on it before
/// Finish returns.
class LogCheckpointer {
public:
    static constexpr qint64 kRestartBytes = 256 << 20;

    LogCheckpointer(LibraryDatabase& database, qint64 incomingBytes, qint64 restartBytes = kRestartBytes);
    ~LogCheckpointer() { Finish(); }
    Q_DISABLE_COPY_MOVE(LogCheckpointer)

    /// How much a batch should write at most: half the log's bound, and what the engine keeps in its page
    /// cache. What it has to move out in the middle of a transaction goes into the statement journal too,
    /// for the savepoints. Without limit when this does nothing.
    qint64 BatchBytes() const { return m_batchBytes; }

    /// Whether the disk keeps room for a batch of pictures of `bytes` on top of what has been committed:
    /// room for the batch in the log, and for copying the log into the library. A batch without it could
    /// leave a log on a full disk that can never be copied, nor cut back. Waits for the copying when the room
    /// is short.
    bool HasRoomFor(qint64 bytes);

    /// Ends the threads and puts the library's settings back. False, with the engine's message queued, when
    /// the disk refused what was committed.
    bool Finish() noexcept;

private:
    void Start();
    void StartSyncing();
    /// Called by the engine, after the commit has let go of its lock.
    void Committed(qint64 logBytes) noexcept;
    /// Runs `work` after each commit that it hasn't followed yet, until Finish.
    void Follow(std::uint64_t& followed, const std::function<void()>& work);
    void Copy() noexcept;
    void Sync() noexcept;
    void CutBackLog() noexcept;
    /// What `bytes` of pictures take in the log, and in the library once copied.
    qint64 PagesFor(qint64 bytes) const;
    bool HasRoom(qint64 bytes, qint64 uncopied, qint64 logEnd) const;

    LibraryDatabase& m_database;
    std::unique_ptr<LibraryDatabase> m_copier; ///< used by the copying thread alone
    std::unique_ptr<LibraryDatabase> m_syncer; ///< used by the syncing thread alone
    sqlite3_file* m_syncedLog = nullptr;
    sqlite3_file* m_syncedLibrary = nullptr;
    qint64 m_restartBytes;
    qint64 m_batchBytes = std::numeric_limits<qint64>::max();
    qint64 m_pageSize = 0;
    qint64 m_sizeLimit = 0;
    qint64 m_logBytes = 0;               ///< in the log after the last commit
    std::optional<qint64> m_synchronous; ///< the library's setting, while commits don't wait for the disk

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_commits = 0;           ///< told to the threads
    std::uint64_t m_copied = 0;            ///< that many commits were in the log when the last copy began
    std::uint64_t m_synced = 0;            ///< and when the last sync began
    std::optional<qint64> m_uncopiedBytes; ///< what the last copy left in the log; unknown after a failure
    int m_syncFailure = 0;                 ///< the engine's result
    bool m_stopping = false;
    std::thread m_copying;
    std::thread m_syncing;
};

} // namespace tessaly
