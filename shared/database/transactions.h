#pragma once

// Writing to a database that other programs write to as well. All of these nest: inside another one they are
// savepoints. An action runs at most once and holds the write lock, so it must not open a dialog. Change
// memory after the call, or through LibraryDatabase::AfterCommit.

#include "shared/database/library_database.h"

#include <functional>

namespace tessaly {

/// One user action as one transaction, committed when `action` answers true. False, and nothing is changed,
/// when it answers false or anything throws; the exception's message is queued.
bool RunTransaction(LibraryDatabase& database, const std::function<bool()>& action);

/// Runs `action` as one transaction and lets exceptions pass. While another program holds the lock it tries
/// four times, each try waiting a quarter of a second for it, then asks whether to go on; No throws the
/// DatabaseError. Where nobody may be asked (MayAskUser) it throws after four tries, or after two while
/// another program waits for this one's answer.
void UpdateWithRetry(LibraryDatabase& database, const std::function<void()>& action);

inline void DeleteWithRetry(LibraryDatabase& database, const std::function<void()>& action)
{
    UpdateWithRetry(database, action);
}

/// Tries a read again by the same rule.
void RetryWhileLocked(const std::function<void()>& attempt);

/// Runs `read` in one snapshot of the library, taken by the rule above: a user is asked whether to try again
/// while another program holds the library, so that what `read` gets is never cut short by that lock. No
/// throws the DatabaseError. The snapshot keeps writers out while it lasts, so `read` must not ask anything.
void ReadWithRetry(LibraryDatabase& database, const std::function<void()>& read);

/// Bulk work on the items 0 to `count` - 1: commits about five times a second, with a savepoint for each
/// item. An item whose `step` answers false or throws is rolled back and ends the work; those before it are
/// kept. After each commit, with no lock held, `committed` gets the batch's items [first, end) and answers
/// whether to go on: the place for changing memory and for progress. A batch is also committed early once
/// `full` answers true after an item. Answers how many items were committed.
qsizetype RunInBatches(LibraryDatabase& database, qsizetype count,
                       const std::function<bool(qsizetype item)>& step,
                       const std::function<bool(qsizetype first, qsizetype end)>& committed = {},
                       const std::function<bool()>& full = {});

} // namespace tessaly
