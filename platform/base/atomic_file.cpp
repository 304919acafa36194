#include "platform/base/atomic_file.h"

#include "platform/base/errors.h"

#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace tessaly {
namespace {

/// Answers the system's error number, or 0.
int Synchronize(const QString& path)
{
    const int file = open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return errno;
    const int error = fsync(file) == 0 ? 0 : errno;
    close(file);
    return error;
}

/// A disk that fills up cuts a write short, and only the next one says why.
bool WriteAll(QIODevice& file, QByteArrayView contents)
{
    while (!contents.isEmpty()) {
        const qint64 written = file.write(contents.data(), contents.size());
        if (written <= 0)
            return false;
        contents = contents.sliced(written);
    }
    return true;
}

} // namespace

void WriteFileAtomically(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    // Unbuffered, because commit() overlooks a failure to write the last buffer.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, contents) && file.commit();
    if (!written)
        throw FileError(path, file.errorString());
}

FileReplacement::FileReplacement(const QString& target, const QString& source)
{
    const QFileInfo old(target);
    if (old.exists() && !(old.isFile() && old.isWritable()))
        throw FileError(target, qt_error_string(old.isDir() ? EISDIR : EACCES));
    m_target = old.exists() ? old.canonicalFilePath() : old.absoluteFilePath();
    m_permissions = old.exists() ? old.permissions() : QFile::permissions(source) | QFile::WriteOwner;

    RemoveAbandonedFiles(m_target);
    m_file.emplace(m_target);
    m_path = m_file->Path();
}

void FileReplacement::Fill(QByteArrayView contents)
{
    QFile file;
    // Unbuffered, for WriteAll to see each failure.
    if (!file.open(m_file->Descriptor(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFile::DontCloseHandle) ||
        !WriteAll(file, contents))
        throw FileError(m_target, file.errorString());
}

FileReplacement::~FileReplacement()
{
    // A writer that failed may leave its journals beside the file, named after it.
    if (!m_path.isEmpty())
        m_file->Remove();
}

void FileReplacement::Commit()
{
    if (fsync(m_file->Descriptor()) != 0)
        throw FileError(m_target, qt_error_string(errno));
    // Some file systems know no permissions, and some can't synchronize a folder.
    QFile::setPermissions(m_path, m_permissions);
    if (std::rename(QFile::encodeName(m_path), QFile::encodeName(m_target)) != 0)
        throw FileError(m_target, qt_error_string(errno));
    m_path.clear();
    m_file.reset();
    Synchronize(QFileInfo(m_target).path());
}

} // namespace tessaly
