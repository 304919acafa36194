#include "shared/database/library_database.h"

#include "platform/base/errors.h"
#include "resources/strings/general.h"
#include "shared/database/transactions.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"

#include <sqlite3.h>

namespace tessaly {

void RethrowWithCause(const DatabaseError& error, const QString& path)
{
    // The engine only says that it can't open the file.
    if (error.Code() == MakeResult(DatabaseError::kResultBase + SQLITE_CANTOPEN) &&
        sql::IsInReadOnlyFolder(path))
        throw DatabaseError(FormatText(LoadString(ids::DatabaseFolderReadOnly), {ShownPath(path)}),
                            SQLITE_CANTOPEN, false);
    throw;
}

LibraryDatabase::LibraryDatabase(const QString& path, sql::Access access) : Database(path, access)
{
    SayingWhyNotOpened(path, [this] { CheckAndSetUp(); });
}

void LibraryDatabase::CheckAndSetUp()
{
    RetryWhileLocked([this] {
        // The library program adds the other two tables to an older file.
        for (const char* table : {"KV_ALBUMS", "KV_ALBUMPICS", "KV_PICINFO", "KV_BLOB"}) {
            if (!HasTable(table))
                throw DatabaseError(FormatText(LoadString(ids::DatabaseTableMissing), {QString(table)}),
                                    SQLITE_ERROR, false);
        }
        Execute("PRAGMA synchronous = EXTRA");           // commits are final with a rollback journal too
        Execute("PRAGMA secure_delete = FAST");          // or deleting a picture writes as much as adding it
        Execute("PRAGMA cache_size = -24576");           // KiB: the indexes of 100,000 pictures
        Execute("PRAGMA journal_size_limit = 67108864"); // the log shrinks again after a large write
    });
}

std::unique_ptr<LibraryDatabase> OpenDaoDatabase(const QString& path, sql::Access access)
{
    return std::make_unique<LibraryDatabase>(path, access);
}

} // namespace tessaly
