#pragma once

#include "platform/sql/database.h"

namespace tessaly::sql {

enum class Intent {
    Write,
    Read, ///< several queries see one state of the file; needs no Commit
};

/// Rolls back unless committed. The outermost guard takes the write lock at once, so nothing inside it can
/// find the database locked; inner guards are savepoints.
///
/// Some failures, a full disk among them, make the engine roll back everything. Each later statement under
/// the same guards then fails too, so that half of the work can't be committed.
class Transaction {
public:
    explicit Transaction(Database& database, Intent intent = Intent::Write);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    /// The outermost commit is on the disk when it returns.
    void Commit();

private:
    Database& m_database;
    bool m_outermost;
    std::size_t m_earlierActions;
    bool m_open = true;
};

} // namespace tessaly::sql
