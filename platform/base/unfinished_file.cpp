#include "platform/base/unfinished_file.h"

#include "platform/base/errors.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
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
constexpr qsizetype kHashLength = 8;
constexpr qsizetype kLongestProcessId = 10;
/// "<target>-<machine>-<boot>-<process ids>-<process>-<random>", after the middle.
constexpr qsizetype kLongestTail = 4 * (kHashLength + 1) + kLongestProcessId + 1 + kRandomLength;
/// What the writer's name holds where the system didn't say: such a file is never taken for abandoned.
constexpr char kUnknown[] = "00000000";
/// Far beyond the end of any file and of the bytes that databases lock, so that the mark neither conflicts
/// with a database's own locks nor, where locks bar reading, with its pages.
constexpr off_t kMarkOffset = off_t{1} << 62;

QByteArray ShortHash(const QByteArray& data)
{
    return data.isEmpty()
               ? QByteArray(kUnknown)
               : QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(kHashLength);
}

QByteArray ReadSystemNote(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

/// Where a file is written: the machine, the run of its system since it started, and the numbering of the
/// processes, which a container may have of its own.
struct Place {
    QByteArray machine;
    QByteArray boot;
    QByteArray processes;
};

const Place& ThisPlace()
{
    static const Place place = [] {
        QByteArray machine = ReadSystemNote("/etc/machine-id");
        if (machine.isEmpty())
            machine = QSysInfo::machineHostName().toUtf8();
        std::array<char, 64> processes{};
        const ssize_t length = readlink("/proc/self/ns/pid", processes.data(), processes.size());
        return Place{ShortHash(machine), ShortHash(ReadSystemNote("/proc/sys/kernel/random/boot_id")),
                     ShortHash(QByteArray(processes.data(), std::max<ssize_t>(length, 0)))};
    }();
    return place;
}

/// What the name of a file that an UnfinishedFile made says of it.
struct Maker {
    QByteArray target;
    Place place;
    pid_t process = 0;
};

QByteArray TargetHash(const QString& target)
{
    return ShortHash(QFile::encodeName(QFileInfo(target).fileName()));
}

QByteArray Tail(const Maker& maker, QByteArrayView random)
{
    return maker.target + '-' + maker.place.machine + '-' + maker.place.boot + '-' + maker.place.processes +
           '-' + QByteArray::number(maker.process) + '-' + random.toByteArray();
}

bool IsHash(QByteArrayView part)
{
    return part.size() == kHashLength &&
           std::ranges::all_of(part, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsRandomPart(QByteArrayView part)
{
    return part.size() == kRandomLength && std::ranges::all_of(part, [](char c) {
               return c != '\0' && std::strchr(kAlphabet, c) != nullptr;
           });
}

/// Nothing when the tail is not one that Tail() makes.
std::optional<Maker> ReadTail(QByteArrayView tail)
{
    const QList<QByteArray> parts = tail.toByteArray().split('-');
    if (parts.size() != 6 || !std::all_of(parts.begin(), parts.begin() + 4, IsHash) ||
        !IsRandomPart(parts[5]))
        return std::nullopt;
    bool valid = false;
    const pid_t process = parts[4].toInt(&valid);
    if (!valid || process <= 0 || parts[4] != QByteArray::number(process))
        return std::nullopt;
    return Maker{parts[0], {parts[1], parts[2], parts[3]}, process};
}

bool IsKnown(const Place& place)
{
    return place.machine != kUnknown && place.boot != kUnknown && place.processes != kUnknown;
}

/// Whether the file's maker is known to have ended: it ran on this machine, and either before the system
/// last started or in a process that no longer exists. A lock may not say so: one taken through another
/// view of the folder, such as a mount that a program serves, need not be seen here. Where a process of
/// the same number may be another, as in a container, the file is kept.
bool HasEnded(const Maker& maker)
{
    const Place& here = ThisPlace();
    if (!IsKnown(maker.place) || !IsKnown(here) || maker.place.machine != here.machine)
        return false;
    if (maker.place.boot != here.boot)
        return true;
    return maker.place.processes == here.processes && kill(maker.process, 0) != 0 && errno == ESRCH;
}

/// ".<target's name>.unfinished-", the name shortened, whole characters at a time, to leave room for the
/// rest.
QByteArray NamePrefix(const QString& target)
{
    QString name = QFileInfo(target).fileName();
    const auto prefix = [&] { return '.' + QFile::encodeName(name) + kMiddle; };
    while (!name.isEmpty() && prefix().size() + kLongestTail + kLongestEnding > kNameMax)
        name.chop(name.back().isLowSurrogate() && name.size() > 1 ? 2 : 1);
    return prefix();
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
    if (fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !IsOwnRegularFile(named))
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

/// The journals first, which name the file.
void RemoveWithJournals(int folder, const QByteArray& name)
{
    for (const char* ending : kJournalEndings)
        RemoveIfOwnRegularFile(folder, name + ending);
    unlinkat(folder, name.constData(), 0);
}

/// The files that an UnfinishedFile of the target made in a process that has ended. This process's own
/// files are never among them, which a probe would rob of their databases' locks: closing a descriptor
/// drops the locks that this process holds on that file.
QList<QByteArray> NamesOfAbandoned(int folder, const QString& target)
{
    const QByteArray prefix = NamePrefix(target);
    const QByteArray hash = TargetHash(target);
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
        if (!name.startsWith(prefix))
            continue;
        const std::optional<Maker> maker = ReadTail(name.sliced(prefix.size()));
        if (maker && maker->target == hash && HasEnded(*maker))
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
    const Maker self{TargetHash(target), ThisPlace(), getpid()};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        QByteArray random;
        for (int i = 0; i < kRandomLength; ++i)
            random += kAlphabet[QRandomGenerator::system()->bounded(int(std::strlen(kAlphabet)))];
        const QByteArray name = prefix + Tail(self, random);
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
        return;
    }
    throw FileError(target, qt_error_string(EEXIST));
}

void UnfinishedFile::Remove()
{
    if (const FileDescriptor folder = OpenFolder(m_path))
        RemoveWithJournals(folder.Get(), QFile::encodeName(QFileInfo(m_path).fileName()));
}

void RemoveAbandonedFiles(const QString& target)
{
    const FileDescriptor folder = OpenFolder(target);
    if (!folder)
        return;
    for (const QByteArray& name : NamesOfAbandoned(folder.Get(), target)) {
        // Held, and so marked, until the journals and then the file are gone.
        if (const FileDescriptor abandoned = TakeAbandoned(folder.Get(), name))
            RemoveWithJournals(folder.Get(), name);
    }
}

} // namespace tessaly
