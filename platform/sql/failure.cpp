#include "platform/sql/failure.h"

#include "platform/base/errors.h"

#include <sqlite3.h>

namespace tessaly::sql {

void ThrowLastError(sqlite3* connection)
{
    const int code = sqlite3_errcode(connection);
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(connection)), static_cast<std::uint16_t>(code),
                        code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

} // namespace tessaly::sql
