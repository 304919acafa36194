#include "platform/base/atomic_file.h"

#include "platform/base/errors.h"
#include "platform/base/open_files.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

[[noreturn]] void ThrowFileError(const QString& path, const QString& reason)
{
    throw Error(path + '\n' + reason);
}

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

constexpr char kUnfinishedPattern[] = ".unfinished-XXXXXX";

/// The names that a replacement and the journals of its writer are given.
bool IsUnfinishedName(const QString& name)
{
    static const QRegularExpression unfinished(
        QRegularExpression::anchoredPattern(R"(\.unfinished-[A-Za-z0-9]{6}(-journal|-wal|-shm)?)"));
    return unfinished.match(name).hasMatch();
}

/// A file of this user's that no process has open any more: a replacement whose program was killed.
bool IsAbandoned(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == geteuid() && !IsFileOpen(path, Holders::AnyProcess);
}

/// What a killed replacement left in the folder, so that such files can't pile up. Its journals go first,
/// and only with the file they belong to.
void RemoveAbandoned(const QDir& folder)
{
    QStringList files;
    QStringList journals;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsUnfinishedName(name))
            (name.count('-') > 1 ? journals : files) += name;
    }
    const auto isAbandoned = [&](const QString& name) { return IsAbandoned(folder.filePath(name)); };
    for (const QString& journal : std::as_const(journals)) {
        const QString file = journal.section('-', 0, 1);
        if (isAbandoned(journal) && (!folder.exists(file) || isAbandoned(file)))
            QFile::remove(folder.filePath(journal));
    }
    for (const QString& file : std::as_const(files)) {
        if (isAbandoned(file))
            QFile::remove(folder.filePath(file));
    }
}

} // namespace

void WriteFileAtomically(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    // Unbuffered, because commit() overlooks a failure to write the last buffer.
    const bool written =
        file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteAll(file, contents) && file.commit();
    if (!written)
        ThrowFileError(path, file.errorString());
}

FileReplacement::FileReplacement(const QString& target, const QString& source)
{
    const QFileInfo old(target);
    if (old.exists() && !(old.isFile() && old.isWritable()))
        ThrowFileError(target, qt_error_string(old.isDir() ? EISDIR : EACCES));
    m_target = old.exists() ? old.canonicalFilePath() : old.absoluteFilePath();
    m_permissions = old.exists() ? old.permissions() : QFile::permissions(source) | QFile::WriteOwner;

    const QDir folder = QFileInfo(m_target).dir();
    RemoveAbandoned(folder);
    // Held open until the end, which tells every other replacement in the folder that it is not abandoned.
    m_file.setFileTemplate(folder.filePath(kUnfinishedPattern));
    m_file.setAutoRemove(false);
    if (!m_file.open())
        ThrowFileError(target, m_file.errorString());
    m_path = m_file.fileName();
}

void FileReplacement::Fill(QByteArrayView contents)
{
    if (!WriteAll(m_file, contents) || !m_file.flush())
        ThrowFileError(m_target, m_file.errorString());
}

FileReplacement::~FileReplacement()
{
    if (m_path.isEmpty())
        return;
    // A writer that failed may leave its journals beside the file, named after it.
    const QFileInfo file(m_path);
    const QDir folder = file.dir();
    for (const QString& journal :
         folder.entryList({file.fileName() + "-*"}, QDir::Files | QDir::Hidden | QDir::CaseSensitive))
        QFile::remove(folder.filePath(journal));
    QFile::remove(m_path);
}

void FileReplacement::Commit()
{
    if (const int error = Synchronize(m_path))
        ThrowFileError(m_target, qt_error_string(error));
    // Some file systems know no permissions, and some can't synchronize a folder.
    QFile::setPermissions(m_path, m_permissions);
    if (std::rename(QFile::encodeName(m_path), QFile::encodeName(m_target)) != 0)
        ThrowFileError(m_target, qt_error_string(errno));
    m_path.clear();
    m_file.close();
    Synchronize(QFileInfo(m_target).path());
}

} // namespace tessaly
