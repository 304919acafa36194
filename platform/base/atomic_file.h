#pragma once

#include <QByteArrayView>
#include <QString>

namespace tessaly {

/// Writes beside `path` and renames over it, keeping its permissions, so that a failure or a crash leaves
/// the old file whole. Throws Error.
void WriteFileAtomically(const QString& path, QByteArrayView contents);

/// The same for a file that something else writes by its path, such as a database: an empty file beside
/// `target`, which is deleted unless it is committed. A link is followed. Throws Error.
class FileReplacement {
public:
    explicit FileReplacement(const QString& target);
    ~FileReplacement();
    Q_DISABLE_COPY_MOVE(FileReplacement)

    const QString& Path() const { return m_path; }

    /// Puts the file on the disk, and then in the target's place.
    void Commit();

private:
    QString m_target;
    QString m_path;
};

} // namespace tessaly
