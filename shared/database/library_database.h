#pragma once

#include "platform/base/errors.h"
#include "platform/sql/database.h"
#include "shared/database/file_reaper.h"

#include <memory>

namespace tessaly {

/// An open library or archive. The record sets are light views of it: make one wherever it is needed.
/// A worker thread opens a connection of its own.
class LibraryDatabase : public sql::Database {
public:
    /// Throws DatabaseError for a missing file and for one that is no album database, which stays unchanged.
    /// In a folder that can't be written it is read only, and one that can't be read there says so.
    LibraryDatabase(const QString& path, sql::Access access);

    FileReaper& Files() { return m_files; }

private:
    void CheckAndSetUp();

    FileReaper m_files{*this};
};

/// From a handler of `error`, met while opening the file at `path`: throws it again, or one that says that
/// the file's folder is read only where that is why it could not be opened.
[[noreturn]] void RethrowWithCause(const DatabaseError& error, const QString& path);

/// Runs `work`, which opens the file at `path`, with its failures as RethrowWithCause has them. Whatever
/// opens a library or an archive goes through here.
template <typename Work>
decltype(auto) SayingWhyNotOpened(const QString& path, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const DatabaseError& error) {
        RethrowWithCause(error, path);
    }
}

/// Throws as the constructor does.
std::unique_ptr<LibraryDatabase> OpenDaoDatabase(const QString& path,
                                                 sql::Access access = sql::Access::ReadWrite);

/// What a search for one row gave: the row, nothing, or a failure whose message is queued.
template <typename Row>
struct Found : std::optional<Row> {
    bool failed = false;
};

} // namespace tessaly
