#include "platform/sql/transaction.h"

#include <sqlite3.h>

#include <utility>

namespace tessaly::sql {

Transaction::Transaction(Database& database, Intent intent)
    : m_database(database), m_outermost(!database.InTransaction()),
      m_earlierActions(database.m_afterCommit.size())
{
    // With a write-ahead log EXCLUSIVE lets readers go on. Without one it waits for them now and not at the
    // commit, when the work would have to be done again.
    const char* begin = intent == Intent::Write ? "BEGIN EXCLUSIVE" : "BEGIN";
    database.Execute(m_outermost ? begin : "SAVEPOINT nested");
    ++database.m_depth;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    --m_database.m_depth;
    m_database.m_afterCommit.resize(m_earlierActions);

    sqlite3* connection = m_database.Handle();
    const auto run = [&](const char* sql) {
        return sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    if (m_outermost || !run("ROLLBACK TO nested; RELEASE nested"))
        run("ROLLBACK");
}

void Transaction::Commit()
{
    m_database.Execute(m_outermost ? "COMMIT" : "RELEASE nested");
    m_open = false;
    --m_database.m_depth;
    if (m_outermost) {
        for (const auto& action : std::exchange(m_database.m_afterCommit, {}))
            action();
    }
}

} // namespace tessaly::sql
