#pragma once

// Care of a whole database file, while other programs may have it open. Each function opens a connection of
// its own, so it may run on a worker. It throws Error when it fails and UserAbort when it is stopped, and in
// both cases has changed nothing.

#include <QString>

#include <functional>
#include <stop_token>

namespace tessaly::sql {

/// Builds the indexes anew, and keeps them only if the file then passes the integrity check.
void RepairDatabase(const QString& path, const std::stop_token& stop = {});

/// Gives the file's free pages back to the disk.
void CompactDatabase(const QString& path, const std::stop_token& stop = {});

/// Makes `target` a single file that holds the database as it was at the start. It is written beside the
/// target and renamed over it. `progress` gets the percentage done.
void BackUpDatabase(const QString& path, const QString& target, const std::stop_token& stop = {},
                    const std::function<void(int)>& progress = {});

/// Whether `other` is the database or one of its journals, by whatever spelling or link.
bool BelongsToDatabase(const QString& path, const QString& other);

} // namespace tessaly::sql
