#pragma once

#include "platform/base/file_descriptor.h"

#include <QString>

#include <sys/types.h>

namespace tessaly {

/// A new file beside `target`, readable by its owner alone, that is marked as being written for as long as
/// this object lives. The mark, a lock of a byte that no database locks, ends with the process, so that a
/// file that nobody marks is what a killed writer left. Nothing is deleted here. Throws Error.
class UnfinishedFile {
public:
    explicit UnfinishedFile(const QString& target);
    ~UnfinishedFile();
    Q_DISABLE_COPY_MOVE(UnfinishedFile)

    const QString& Path() const { return m_path; }
    int Descriptor() const { return m_file.Get(); }

private:
    QString m_path;
    FileDescriptor m_file;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

/// Removes, with their journals, the files beside `target` that an UnfinishedFile of it has made and that
/// nobody marks any more. Only names of that form are looked at; only this user's regular files go.
void RemoveAbandonedFiles(const QString& target);

} // namespace tessaly
