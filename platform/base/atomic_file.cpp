#include "platform/base/atomic_file.h"

#include "platform/base/errors.h"

#include <QDir>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace tessaly {

void WriteFileAtomically(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    // Flushing first matters: commit() overlooks a failure to write the last buffer.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(contents.data(), contents.size()) == contents.size() && file.flush() &&
                         file.commit();
    if (!written)
        throw Error(file.errorString());
}

FileReplacement::FileReplacement(const QString& target)
{
    const QFileInfo old(target);
    if (old.exists() && !(old.isFile() && old.isWritable()))
        throw Error(qt_error_string(EACCES));
    m_target = old.exists() ? old.canonicalFilePath() : old.absoluteFilePath();

    QFile file(QFileInfo(m_target).dir().filePath('~' + QUuid::createUuid().toString(QUuid::Id128) + ".tmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Error(file.errorString());
    m_path = file.fileName();
    if (old.exists())
        file.setPermissions(old.permissions());
}

FileReplacement::~FileReplacement()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

void FileReplacement::Commit()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(file.errorString());
    if (fsync(file.handle()) != 0 || std::rename(QFile::encodeName(m_path), QFile::encodeName(m_target)) != 0)
        throw Error(qt_error_string(errno));
    m_path.clear();
}

} // namespace tessaly
