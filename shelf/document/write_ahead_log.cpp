#include "shelf/document/write_ahead_log.h"

#include "shared/database/reporting.h"

namespace tessaly {
namespace {

void TryToExecute(LibraryDatabase& database, std::string_view pragma)
{
    const MessageCapture silence;
    Reported([&] {
        database.Execute(pragma);
        return true;
    });
}

} // namespace

void UseWriteAheadLog(LibraryDatabase& database)
{
    TryToExecute(database, "PRAGMA journal_mode = WAL");
}

WriteAheadLogPause::WriteAheadLogPause(LibraryDatabase& database) : m_database(database)
{
    TryToExecute(database, "PRAGMA journal_mode = DELETE");
}

} // namespace tessaly
