#include "platform/sql/maintenance.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "platform/base/same_file.h"
#include "platform/sql/failure.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace tessaly::sql {
namespace {

constexpr std::array kJournalEndings{"-wal", "-shm", "-journal"};

/// The engine names its journals after the file that a link leads to. A file still to come is named by the
/// folder that links among its folders lead to.
QString Resolved(const QString& path)
{
    const QFileInfo file(path);
    if (file.exists())
        return file.canonicalFilePath();
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : folder + '/' + file.fileName();
}

/// Whether both paths name one file, or the same name in one folder for a file still to come. A folder is
/// known by its identity, since another mount of it has another canonical path.
bool IsSamePlace(const QString& file, const QString& other)
{
    if (IsSameFile(file, other))
        return true;
    const QFileInfo first(file);
    const QFileInfo second(other);
    return first.fileName() == second.fileName() && IsSameFile(first.absolutePath(), second.absolutePath());
}

void RunStoppably(const QString& path, std::stop_token stop, const std::function<void(Database&)>& work)
{
    constexpr int kStepsBetweenChecks = 100;
    const auto stopRequested = [](void* token) -> int {
        return static_cast<std::stop_token*>(token)->stop_requested();
    };
    try {
        Database database(path, Access::ReadWrite);
        sqlite3_progress_handler(database.Handle(), kStepsBetweenChecks, stopRequested, &stop);
        work(database);
    } catch (const DatabaseError&) {
        if (stop.stop_requested())
            throw UserAbort();
        throw;
    }
}

void CopyPages(Database& source, Database& copy, const std::stop_token& stop,
               const std::function<void(int)>& progress)
{
    constexpr qint64 kBytesAtOnce = 8 << 20; // between two looks at Stop

    // Without a snapshot the copy would start over whenever another program wrote.
    const Transaction snapshot(source, Intent::Read);
    source.Execute("PRAGMA schema_version");
    const int pagesAtOnce = [&] {
        Rows pageSize = source.Query("PRAGMA page_size");
        return pageSize.Next() ? static_cast<int>(kBytesAtOnce / std::max<qint64>(1, pageSize.Integer(0)))
                               : 1;
    }();

    const std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> backup(
        sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main"), sqlite3_backup_finish);
    if (!backup)
        ThrowLastError(copy.Handle());
    int result = SQLITE_OK;
    while (result == SQLITE_OK) {
        if (stop.stop_requested())
            throw UserAbort();
        result = sqlite3_backup_step(backup.get(), pagesAtOnce);
        if (const qint64 pages = sqlite3_backup_pagecount(backup.get()); progress && pages > 0)
            progress(static_cast<int>((pages - sqlite3_backup_remaining(backup.get())) * 100 / pages));
    }
    if (result != SQLITE_DONE)
        throw DatabaseError(QString::fromUtf8(sqlite3_errstr(result)), static_cast<std::uint16_t>(result),
                            result == SQLITE_BUSY);
}

/// A program that has the file open would go on writing to the replaced one, and lose all of it.
void RefuseIfInUse(const QString& path)
{
    try {
        Database database(path, Access::ReadWrite);
        database.Execute("PRAGMA locking_mode = EXCLUSIVE");
        const Transaction lock(database);
    } catch (const DatabaseError& error) {
        if (error.IsLocked()) // a file that is missing, or no database, is not in use
            throw;
    }
}

} // namespace

void RepairDatabase(const QString& path, const std::stop_token& stop)
{
    RunStoppably(path, stop, [](Database& database) {
        Transaction transaction(database);
        database.Execute("REINDEX");
        if (Rows check = database.Query("PRAGMA integrity_check(1)"); check.Next() && check.Text(0) != "ok")
            throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), SQLITE_CORRUPT, false);
        transaction.Commit();
    });
}

void CompactDatabase(const QString& path, const std::stop_token& stop)
{
    RunStoppably(path, stop, [](Database& database) {
        database.Execute("VACUUM");
        // The file shrinks when the log is written back. If a reader prevents that now, it happens later.
        sqlite3_wal_checkpoint_v2(database.Handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    });
}

void BackUpDatabase(const QString& path, const QString& target, const std::stop_token& stop,
                    const std::function<void(int)>& progress)
{
    Database source(path, Access::ReadWrite);
    FileReplacement replacement(target, path);
    {
        Database copy(replacement.Path(), Access::ReadWrite);
        copy.Execute("PRAGMA locking_mode = EXCLUSIVE"); // needs no shared memory, which some drives lack
        copy.Execute("PRAGMA journal_mode = OFF");
        CopyPages(source, copy, stop, progress);
    }
    {
        // The copied header still asks for a write-ahead log.
        Database copy(replacement.Path(), Access::ReadWrite);
        copy.Execute("PRAGMA locking_mode = EXCLUSIVE");
        copy.Execute("PRAGMA journal_mode = DELETE");
    }
    RefuseIfInUse(target);
    replacement.Commit();

    // Those of the file that was there before would be played into the new one.
    for (const char* ending : kJournalEndings)
        QFile::remove(Resolved(target) + ending);
}

bool BelongsToDatabase(const QString& path, const QString& other)
{
    if (path.isEmpty() || other.isEmpty())
        return false;
    const QString database = Resolved(path);
    return IsSamePlace(database, other) || std::ranges::any_of(kJournalEndings, [&](const char* ending) {
               return IsSamePlace(database + ending, other);
           });
}

} // namespace tessaly::sql
