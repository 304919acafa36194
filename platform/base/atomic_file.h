#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace tessaly {

/// Writes beside `path` and renames over it, keeping its permissions, so that a failure or a crash leaves
/// the old file whole. Throws Error, which names the file.
void WriteFileAtomically(const QString& path, QByteArrayView contents);

/// The same for a file that something else writes by its path, such as a database: an empty file beside
/// `target`, which is deleted unless it is committed, with the journals ("<file>-…") that its writer left
/// beside it. A link is followed. Throws Error.
class FileReplacement {
public:
    /// A target that doesn't exist yet becomes as private as the file `source`, whose contents it is to hold.
    FileReplacement(const QString& target, const QString& source);
    ~FileReplacement();
    Q_DISABLE_COPY_MOVE(FileReplacement)

    const QString& Path() const { return m_path; }

    /// Puts the file on the disk, and then in the target's place.
    void Commit();

private:
    QString m_target;
    QString m_path;
    QFile::Permissions m_permissions;
};

} // namespace tessaly
