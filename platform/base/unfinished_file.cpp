#include "platform/base/unfinished_file.h"

#include "platform/base/errors.h"

#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>

namespace tessaly {
namespace {

constexpr char kMiddle[] = ".unfinished-";
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomLength = 6;
constexpr int kAttempts = 100;
constexpr std::array kJournalEndings{"-journal", "-wal", "-shm"};
constexpr qsizetype kNameMax = 255;
constexpr qsizetype kLongestEnding = sizeof("-journal") - 1;
/// Far beyond the end of any file and of the bytes that databases lock, so that the mark neither conflicts
/// with a database's own locks nor, where locks bar reading, with its pages.
constexpr off_t kMarkOffset = off_t{1} << 62;

/// The files of this process's own replacements, which are never probed: closing a descriptor drops the
/// locks that this process's databases hold on that file.
struct LiveFiles {
    QMutex mutex;
    std::set<std::pair<dev_t, ino_t>> files;
};

LiveFiles& Live()
{
    static LiveFiles live;
    return live;
}

bool IsLive(const struct stat& file)
{
    LiveFiles& live = Live();
    const QMutexLocker lock(&live.mutex);
    return live.files.contains({file.st_dev, file.st_ino});
}

/// ".<target's name>.unfinished-", the name shortened, whole characters at a time, to leave room for the
/// rest.
QByteArray NamePrefix(const QString& target)
{
    QString name = QFileInfo(target).fileName();
    const auto prefix = [&] { return '.' + QFile::encodeName(name) + kMiddle; };
    while (!name.isEmpty() && prefix().size() + kRandomLength + kLongestEnding > kNameMax)
        name.chop(name.back().isLowSurrogate() && name.size() > 1 ? 2 : 1);
    return prefix();
}

bool IsRandomPart(QByteArrayView part)
{
    return part.size() == kRandomLength && std::ranges::all_of(part, [](char c) {
               return c != '\0' && std::strchr(kAlphabet, c) != nullptr;
           });
}

/// Fails at once where another descriptor holds the mark, whatever process it belongs to.
bool Mark(int file)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kMarkOffset;
    lock.l_len = 1;
    return fcntl(file, F_OFD_SETLK, &lock) == 0;
}

bool IsSame(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

/// Whether `name` in the folder is still the file that is open as `file`.
bool IsStillNamed(int folder, const QByteArray& name, const struct stat& file)
{
    struct stat named {};
    return fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && IsSame(named, file);
}

bool IsOwnRegularFile(const struct stat& file)
{
    return S_ISREG(file.st_mode) && file.st_uid == geteuid();
}

FileDescriptor OpenFolder(const QString& target)
{
    return FileDescriptor(
        open(QFile::encodeName(QFileInfo(target).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

/// The file, open and marked by this process, when it is one of this user's that nobody else marks.
FileDescriptor TakeAbandoned(int folder, const QByteArray& name)
{
    struct stat named {};
    if (fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnRegularFile(named) ||
        IsLive(named))
        return {};
    FileDescriptor file(
        openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file || fstat(file.Get(), &opened) != 0 || !IsSame(opened, named) || !Mark(file.Get()) ||
        !IsStillNamed(folder, name, opened))
        return {};
    return file;
}

void RemoveIfOwnRegularFile(int folder, const QByteArray& name)
{
    struct stat file {};
    if (fstatat(folder, name.constData(), &file, AT_SYMLINK_NOFOLLOW) == 0 && IsOwnRegularFile(file))
        unlinkat(folder, name.constData(), 0);
}

QList<QByteArray> NamesOfUnfinished(int folder, const QByteArray& prefix)
{
    QList<QByteArray> names;
    const int listed = dup(folder);
    DIR* directory = listed >= 0 ? fdopendir(listed) : nullptr;
    if (!directory) {
        if (listed >= 0)
            close(listed);
        return names;
    }
    while (const dirent* entry = readdir(directory)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(prefix) && IsRandomPart(name.sliced(prefix.size())))
            names += name.toByteArray();
    }
    closedir(directory);
    return names;
}

} // namespace

UnfinishedFile::UnfinishedFile(const QString& target)
{
    const FileDescriptor folder = OpenFolder(target);
    if (!folder)
        throw FileError(target, qt_error_string(errno));
    const QByteArray prefix = NamePrefix(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray name = prefix;
        for (int i = 0; i < kRandomLength; ++i)
            name += kAlphabet[QRandomGenerator::system()->bounded(int(std::strlen(kAlphabet)))];
        FileDescriptor file(openat(folder.Get(), name.constData(),
                                   O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
        if (!file && errno == EEXIST)
            continue;
        if (!file)
            throw FileError(target, qt_error_string(errno));
        struct stat created {};
        if (fstat(file.Get(), &created) != 0)
            throw FileError(target, qt_error_string(errno));
        // Where the system can't lock, no file is taken for abandoned either. Between its making and its
        // mark, another replacement may have taken the file for abandoned: then another name is tried.
        if (const bool marked = Mark(file.Get());
            (!marked && errno == EAGAIN) || !IsStillNamed(folder.Get(), name, created))
            continue;
        m_path = QFileInfo(target).dir().filePath(QFile::decodeName(name));
        m_file = std::move(file);
        m_device = created.st_dev;
        m_inode = created.st_ino;
        const QMutexLocker lock(&Live().mutex);
        Live().files.insert({m_device, m_inode});
        return;
    }
    throw FileError(target, qt_error_string(EEXIST));
}

UnfinishedFile::~UnfinishedFile()
{
    m_file = FileDescriptor();
    const QMutexLocker lock(&Live().mutex);
    Live().files.erase({m_device, m_inode});
}

void RemoveAbandonedFiles(const QString& target)
{
    const FileDescriptor folder = OpenFolder(target);
    if (!folder)
        return;
    for (const QByteArray& name : NamesOfUnfinished(folder.Get(), NamePrefix(target))) {
        // Held, and so marked, until the journals and then the file are gone.
        const FileDescriptor abandoned = TakeAbandoned(folder.Get(), name);
        if (!abandoned)
            continue;
        for (const char* ending : kJournalEndings)
            RemoveIfOwnRegularFile(folder.Get(), name + ending);
        unlinkat(folder.Get(), name.constData(), 0);
    }
}

} // namespace tessaly
