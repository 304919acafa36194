#pragma once

// The utility's two tasks. Each works in the background under a progress dialog, and queues a message with
// its outcome unless the user stopped it. Other programs may have the database open meanwhile.

#include <QString>

namespace tessaly {

/// Asks first. Repairs the database and then compacts it, in place.
void OptimizeDatabase(const QString& path);

/// A failure leaves an earlier backup at `target` as it was.
void BackUpDatabaseAs(const QString& path, const QString& target);

} // namespace tessaly
