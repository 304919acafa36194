#pragma once

#include "platform/base/unfinished_file.h"

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <optional>

namespace tessaly {

/// Writes beside `path` and renames over it, keeping its permissions, so that a failure or a crash leaves
/// the old file whole. Throws Error, which names the file.
void WriteFileAtomically(const QString& path, QByteArrayView contents);

/// The same for a file that something else writes by its path, such as a database: an empty file beside
/// `target`, which is deleted unless it is committed, with the journals ("<file>-journal", "-wal", "-shm")
/// that its writer left beside it. A link is followed. What a replacement of the same target left when its
/// program was killed is removed first (see UnfinishedFile). Throws Error.
class FileReplacement {
public:
    /// A target that doesn't exist yet becomes as private as the file `source`, whose contents it is to hold.
    FileReplacement(const QString& target, const QString& source);
    ~FileReplacement();
    Q_DISABLE_COPY_MOVE(FileReplacement)

    const QString& Path() const { return m_path; }

    /// Writes into the new file, before its writer opens it.
    void Fill(QByteArrayView contents);

    /// Puts the file on the disk, and then in the target's place.
    void Commit();

private:
    QString m_target;
    std::optional<UnfinishedFile> m_file;
    QString m_path;
    QFile::Permissions m_permissions;
};

} // namespace tessaly
