#include "platform/base/open_files.h"

#include "platform/base/file_descriptor.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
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

/// The mount and the inode from the system's notes on a descriptor, which it keeps of its own.
OpenFileIdentity ReadNotes(int folder, const QByteArray& path)
{
    OpenFileIdentity identity;
    const FileDescriptor notes(openat(folder, path.constData(), O_RDONLY | O_CLOEXEC));
    std::array<char, 4096> text{};
    const ssize_t length = notes ? read(notes.Get(), text.data(), text.size() - 1) : -1;
    for (const QByteArray& line : QByteArray(text.data(), std::max<ssize_t>(length, 0)).split('\n')) {
        bool valid = false;
        if (line.startsWith("mnt_id:"))
            identity.mountId = line.sliced(7).trimmed().toInt(&valid);
        else if (line.startsWith("ino:"))
            identity.inode = line.sliced(4).trimmed().toULongLong(&valid);
        if (!valid && (line.startsWith("mnt_id:") || line.startsWith("ino:")))
            return {};
    }
    return identity;
}

bool IsSameFile(const OpenFileIdentity& file, int process, const char* descriptor)
{
    const QByteArray link = ReadLink(process, QByteArray("fd/") + descriptor);
    if (link == file.path)
        return true;
    // Another path to it: through another mount of its disk, or a hard link. Sockets, pipes and the like
    // have no path.
    if (!link.startsWith('/'))
        return false;
    const OpenFileIdentity held = ReadNotes(process, QByteArray("fdinfo/") + descriptor);
    return held.mountId >= 0 && held.inode != 0 && held.mountId == file.mountId && held.inode == file.inode;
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
    if (!file)
        return std::nullopt;
    const FileDescriptor self(open("/proc/self", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const QByteArray descriptor = QByteArray::number(file.Get());
    OpenFileIdentity identity = ReadNotes(self.Get(), "fdinfo/" + descriptor);
    if (struct stat status{}; identity.inode == 0 && fstat(file.Get(), &status) == 0)
        identity.inode = status.st_ino; // older systems note no inode: the path alone is compared then
    identity.path = ReadLink(self.Get(), "fd/" + descriptor);
    return identity;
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
