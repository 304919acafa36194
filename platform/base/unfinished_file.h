#pragma once

#include "platform/base/file_descriptor.h"

#include <QString>

namespace tessaly {

/// A new file beside `target`, readable by its owner alone, that is marked as being written for as long as
/// this object lives. Its name, ".<target>.unfinished-…", says which target it is for (a hash of the whole
/// name, which may be shortened before it) and who writes it: the machine, the system's run since it
/// started, the numbering of its processes and the process. The mark, a lock of a byte that no database
/// locks, ends with the process. Throws Error.
class UnfinishedFile {
public:
    explicit UnfinishedFile(const QString& target);
    Q_DISABLE_COPY_MOVE(UnfinishedFile)

    const QString& Path() const { return m_path; }
    int Descriptor() const { return m_file.Get(); }

    /// Deletes the file, with the journals that a database left beside it ("<file>-journal", "-wal" and
    /// "-shm"), while it is still marked.
    void Remove();

private:
    QString m_path;
    FileDescriptor m_file;
};

/// Removes, with their journals, the files beside `target` that an UnfinishedFile of it has made and that
/// were written in a process known to have ended, on this machine, and that nobody marks any more. Only
/// names of that form are looked at; only this user's regular files go; a file of another machine, or of
/// a process that may still run, as in a container, is kept.
void RemoveAbandonedFiles(const QString& target);

} // namespace tessaly
