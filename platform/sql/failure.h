#pragma once

struct sqlite3;

namespace tessaly::sql {

/// Throws the connection's last failure as a DatabaseError.
[[noreturn]] void ThrowLastError(sqlite3* connection);

} // namespace tessaly::sql
