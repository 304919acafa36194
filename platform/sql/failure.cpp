#include "platform/sql/failure.h"

#include "platform/base/errors.h"
#include "platform/sql/database.h"

#include <sqlite3.h>

namespace tessaly::sql {

static_assert(DatabaseError::kReadOnlyFolderCode == SQLITE_READONLY_DIRECTORY);

void ThrowLastError(sqlite3* connection)
{
    const int code = sqlite3_errcode(connection);
    // A file without a log is opened read only where its folder can't be written; the engine would not say
    // why.
    if (code == SQLITE_READONLY &&
        IsInReadOnlyFolder(QString::fromUtf8(sqlite3_db_filename(connection, "main"))))
        throw DatabaseError(QString(), DatabaseError::kReadOnlyFolderCode, false);
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(connection)), static_cast<std::uint16_t>(code),
                        code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

} // namespace tessaly::sql
