#pragma once

#include "shared/drives/linked_file.h"

#include <vector>

namespace tessaly {

class LibraryDatabase;

/// Deletes the files of deleted pictures: after the commit, and only those that no picture links any more.
class FileReaper {
public:
    explicit FileReaper(LibraryDatabase& database) : m_database(database) {}

    void DeleteAfterCommit(const LinkedFile& link);

    /// Each round of deleting looks at every link of the library. While a Pause lives the files of all
    /// commits wait for one round at its end. RunTransaction and RunInBatches hold one.
    class Pause {
    public:
        explicit Pause(FileReaper& reaper);
        ~Pause();
        Q_DISABLE_COPY_MOVE(Pause)

    private:
        FileReaper& m_reaper;
    };

private:
    void Reap();

    LibraryDatabase& m_database;
    std::vector<LinkedFile> m_doomed;
    int m_pauses = 0;
};

} // namespace tessaly
