#pragma once

#include "shared/database/library_database.h"

namespace tessaly {

/// Whether tables, columns or indexes have to be added. Throws DatabaseError.
bool HasOlderLayout(LibraryDatabase& database);

/// Brings a library to the present layout, and sees that it has a shelf, the default field names and Deleted
/// Pictures. One transaction, which writes nothing to a current library. A failure queues its message.
bool UpgradeDatabase(LibraryDatabase& database);

} // namespace tessaly
