#include "shared/database/transactions.h"

#include "platform/base/answering_call.h"
#include "platform/base/errors.h"
#include "platform/sql/transaction.h"
#include "resources/strings/general.h"
#include "shared/database/reporting.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

#include <QDeadlineTimer>

namespace tessaly {
namespace {

// Every try includes the engine's own wait for the lock, so four tries are four waits.
constexpr int kTriesBeforeAsking = 4;
// Another program waits for the answer of a call, which must come well within a second.
constexpr int kTriesInCall = 2;
constexpr std::chrono::milliseconds kBatchTime{200};

bool UserWantsToTryAgain()
{
    return Ask({.text = LoadString(ids::DatabaseLocked)}) == QMessageBox::Yes;
}

/// Where nobody may be asked, a lock ends the work after a few tries; a call is then refused as busy.
bool GivesUp(int tries)
{
    if (MayAskUser())
        return tries % kTriesBeforeAsking == 0 && !UserWantsToTryAgain();
    if (tries < (AnsweringCall::IsActive() ? kTriesInCall : kTriesBeforeAsking))
        return false;
    AnsweringCall::RefuseAsBusy();
    return true;
}

/// Only taking the lock is tried again, so the question is never asked while it is held.
bool CommitIf(LibraryDatabase& database, const std::function<bool()>& action)
{
    std::optional<FileReaper::Pause> pause;
    if (!database.InTransaction())
        pause.emplace(database.Files());

    std::optional<sql::Transaction> transaction;
    RetryWhileLocked([&] { transaction.emplace(database); });
    if (!action())
        return false;
    transaction->Commit();
    return true;
}

} // namespace

void RetryWhileLocked(const std::function<void()>& attempt)
{
    // The waiting happens inside each attempt, which goes ahead the moment that the lock is free.
    for (int tries = 1;; ++tries) {
        try {
            return attempt();
        } catch (const DatabaseError& error) {
            if (!error.IsLocked() || GivesUp(tries))
                throw;
        }
    }
}

void ReadWithRetry(LibraryDatabase& database, const std::function<void()>& read)
{
    if (database.InTransaction())
        return read();
    const sql::Transaction snapshot(database, sql::Intent::Read);
    // The snapshot begins with its first read, which holds the library from then on.
    RetryWhileLocked([&] { database.Exists("SELECT 1 FROM sqlite_schema"); });
    read();
}

bool RunTransaction(LibraryDatabase& database, const std::function<bool()>& action)
{
    return Reported([&] { return CommitIf(database, action); });
}

void UpdateWithRetry(LibraryDatabase& database, const std::function<void()>& action)
{
    CommitIf(database, [&] {
        action();
        return true;
    });
}

qsizetype RunInBatches(LibraryDatabase& database, qsizetype count, const std::function<bool(qsizetype)>& step,
                       const std::function<bool(qsizetype, qsizetype)>& committed,
                       const std::function<bool()>& full)
{
    const FileReaper::Pause pause(database.Files());
    qsizetype done = 0;
    for (bool goOn = true; goOn && done < count;) {
        qsizetype end = done;
        const auto batch = [&] {
            const QDeadlineTimer deadline(kBatchTime);
            do
                goOn = RunTransaction(database, [&] { return step(end); });
            while (goOn && ++end < count && !deadline.hasExpired() && !(full && full()));
            return end > done;
        };
        if (!RunTransaction(database, batch))
            break;
        const qsizetype first = std::exchange(done, end);
        if (committed && !committed(first, end))
            break;
    }
    return done;
}

} // namespace tessaly
