#pragma once

#include "shared/database/library_database.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace tessaly {

/// Bulk writing into a library that has its log writes every byte twice: into the log, and from there into
/// the library. While this lives, a thread with a connection of its own does the second for each commit while
/// the next batch goes into the log. The log only starts again from its beginning after a commit that found
/// it wholly copied, so once it holds `restartBytes` a commit waits for the copying to catch up. That point
/// is lower where the disk would run short: the log takes at most a quarter of what stays free after the
/// `incomingBytes` about to be written. Afterwards the log is cut back unless a reader still needs it. Does
/// nothing when the library has no log.
class LogCheckpointer {
public:
    static constexpr qint64 kRestartBytes = 256 << 20;

    LogCheckpointer(LibraryDatabase& database, qint64 incomingBytes, qint64 restartBytes = kRestartBytes);
    ~LogCheckpointer();
    Q_DISABLE_COPY_MOVE(LogCheckpointer)

private:
    void Start();
    /// Called by the engine, after the commit has let go of its lock.
    void Committed(qint64 logBytes) noexcept;
    void Run();
    void CutBackLog() noexcept;

    LibraryDatabase& m_database;
    std::unique_ptr<LibraryDatabase> m_copier; ///< used by the thread alone
    qint64 m_restartBytes;
    qint64 m_pageSize = 0;
    qint64 m_sizeLimit = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::uint64_t m_commits = 0; ///< told to the thread
    std::uint64_t m_copied = 0;  ///< that many commits were in the log when the last copy began
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace tessaly
