#include "platform/base/open_files.h"

#include "platform/base/file_descriptor.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tessaly {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

/// The entries' names, as the folder lists them: nothing is looked up.
Directory OpenDirectory(int folder, const char* path)
{
    const int descriptor = openat(folder, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    Directory directory(fdopendir(descriptor));
    if (!directory)
        close(descriptor);
    return directory;
}

bool IsNumber(const char* name)
{
    return *name != '\0' &&
           std::all_of(name, name + strlen(name), [](char c) { return c >= '0' && c <= '9'; });
}

/// What a link in a process's "fd" folder says: the path of a file, or the kind of another object. Reading
/// it asks nothing of the file's own file system.
QByteArray ReadLink(int folder, const char* name)
{
    std::array<char, 4096> text{};
    const ssize_t length = readlinkat(folder, name, text.data(), text.size());
    return length > 0 && static_cast<size_t>(length) < text.size() ? QByteArray(text.data(), length)
                                                                   : QByteArray();
}

/// The whole of one of the system's notes, which it writes of its own: nothing is asked of a file system.
QByteArray ReadNotes(int folder, const QByteArray& path)
{
    const FileDescriptor notes(openat(folder, path.constData(), O_RDONLY | O_CLOEXEC));
    QByteArray text;
    std::array<char, 4096> block{};
    ssize_t length = 0;
    while (notes && (length = read(notes.Get(), block.data(), block.size())) > 0)
        text.append(block.data(), length);
    return length == 0 ? text : QByteArray();
}

/// The value of the line "`key`:" of a descriptor's notes, written in `base`.
std::optional<quint64> NotedNumber(const QByteArray& notes, const QByteArray& key, int base = 10)
{
    for (const QByteArray& line : notes.split('\n')) {
        if (bool valid = false; line.startsWith(key + ':')) {
            const quint64 number = line.sliced(key.size() + 1).trimmed().toULongLong(&valid, base);
            return valid ? std::optional(number) : std::nullopt;
        }
    }
    return std::nullopt;
}

/// The device of a mount that the process sees, as its list of mounts names it: the disk itself, which every
/// mount of it shares, whatever the process's view of the folders.
std::optional<dev_t> DeviceOfMount(int process, quint64 mount)
{
    for (const QByteArray& line : ReadNotes(process, "mountinfo").split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        bool valid = false;
        if (fields.size() < 3 || fields[0].toULongLong(&valid) != mount || !valid)
            continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        bool major = false;
        bool minor = false;
        const dev_t device =
            numbers.size() == 2 ? makedev(numbers[0].toUInt(&major), numbers[1].toUInt(&minor)) : 0;
        return major && minor ? std::optional(device) : std::nullopt;
    }
    return std::nullopt;
}

/// The file that the process's descriptor leads to. Nothing for what has no path, such as a socket or a
/// pipe.
std::optional<OpenFileIdentity> IdentifyDescriptor(int process, const char* descriptor)
{
    if (!ReadLink(process, QByteArray("fd/") + descriptor).startsWith('/'))
        return std::nullopt;
    const QByteArray notes = ReadNotes(process, QByteArray("fdinfo/") + descriptor);
    const auto mount = NotedNumber(notes, "mnt_id");
    const auto inode = NotedNumber(notes, "ino");
    const auto device = mount ? DeviceOfMount(process, *mount) : std::nullopt;
    if (!inode || !device)
        return std::nullopt;
    return OpenFileIdentity{*device, *inode};
}

/// The inode first, which is in the descriptor's own notes: the list of mounts is read for a likely match
/// alone.
bool IsSameFile(const OpenFileIdentity& file, int process, const char* descriptor)
{
    const QByteArray notes = ReadNotes(process, QByteArray("fdinfo/") + descriptor);
    if (NotedNumber(notes, "ino") != file.inode)
        return false;
    // A descriptor that only names the file can neither read nor write it.
    constexpr int kOctal = 8;
    if (const auto flags = NotedNumber(notes, "flags", kOctal); !flags || (*flags & O_PATH) != 0)
        return false;
    const auto held = IdentifyDescriptor(process, descriptor);
    return held && held->device == file.device && held->inode == file.inode;
}

bool HoldsFile(int processes, const char* process, const OpenFileIdentity& file)
{
    const FileDescriptor folder(openat(processes, process, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const Directory descriptors = folder ? OpenDirectory(folder.Get(), "fd") : nullptr;
    if (!descriptors)
        return false;
    while (const dirent* entry = readdir(descriptors.get())) {
        if (IsNumber(entry->d_name) && IsSameFile(file, folder.Get(), entry->d_name))
            return true;
    }
    return false;
}

} // namespace

std::optional<OpenFileIdentity> IdentifyFile(const QString& path)
{
    const FileDescriptor file(open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC));
    const FileDescriptor self(open("/proc/self", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!file || !self)
        return std::nullopt;
    // Noted as those of the other processes are, which some file systems' own answer differs from.
    return IdentifyDescriptor(self.Get(), QByteArray::number(file.Get()).constData());
}

bool IsOpenInOtherProcess(const OpenFileIdentity& file)
{
    const Directory processes = OpenDirectory(AT_FDCWD, "/proc");
    if (!processes)
        return false;
    const QByteArray self = QByteArray::number(getpid());
    while (const dirent* entry = readdir(processes.get())) {
        if (IsNumber(entry->d_name) && entry->d_name != self &&
            HoldsFile(dirfd(processes.get()), entry->d_name, file))
            return true;
    }
    return false;
}

} // namespace tessaly
