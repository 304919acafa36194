#pragma once

// The library works without its write-ahead log too, and is as safe; programs only wait longer for each
// other's locks. So neither turning it on nor turning it off can fail: a refusal leaves things as they are.

#include "shared/database/library_database.h"

namespace tessaly {

/// A backup that has been put in the library's place has none.
void UseWriteAheadLog(LibraryDatabase& database);

/// The log has every byte written and synchronized twice. While this lives a rollback journal stands in for
/// it, with which new pages are written once. That is only possible if nobody else has the library open.
class WriteAheadLogPause {
public:
    explicit WriteAheadLogPause(LibraryDatabase& database);
    ~WriteAheadLogPause() { UseWriteAheadLog(m_database); }
    Q_DISABLE_COPY_MOVE(WriteAheadLogPause)

private:
    LibraryDatabase& m_database;
};

} // namespace tessaly
