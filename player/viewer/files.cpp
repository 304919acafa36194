#include "player/viewer/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tessaly::viewer {
namespace {

constexpr size_t kChunk = 1 << 16;
constexpr mode_t kNewFileMode = 0666; // before the user's umask, as for any file a program creates

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool WriteAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// A link is followed to the file it names, which is then replaced in its own folder; a link that names
// nothing is replaced itself, as is a path that names nothing.
std::string FollowedTarget(const std::string& target)
{
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(target.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : target;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kNewFileMode & ~mask;
}

} // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path)
{
    // A pipe or a device named by a disc's index would block the opening or never end: only files are read.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > kLargestReadFile)
        return std::nullopt;
    std::vector<uint8_t> bytes;
    for (;;) {
        const size_t at = bytes.size();
        // A file that grows while it is read, or whose size the system does not know, is held to the limit
        // too.
        if (at > kLargestReadFile)
            return std::nullopt;
        bytes.resize(at + kChunk);
        const ssize_t got = ::read(file.fd, bytes.data() + at, kChunk);
        if (got < 0)
            return std::nullopt;
        bytes.resize(at + static_cast<size_t>(got));
        if (got == 0)
            return bytes;
    }
}

bool IsTooLargeToRead(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) > kLargestReadFile;
}

ReplacingFile::ReplacingFile(const std::string& target)
    // Named apart from the target, whose own name may already take all the bytes a name may have.
    : m_target(FollowedTarget(target)), m_temporary(FolderOf(m_target) + ".unfinished-XXXXXX")
{
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_fd >= 0 && !m_committed)
        ::unlink(m_temporary.c_str());
}

bool ReplacingFile::Commit()
{
    if (m_fd < 0)
        return false;
    struct stat existing {};
    const mode_t mode = ::stat(m_target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : NewFileMode();
    m_committed = ::fchmod(m_fd, mode) == 0 && ::fsync(m_fd) == 0 &&
                  ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
    return m_committed;
}

CopyResult CopyFileSafely(const std::string& source, const std::string& target)
{
    const auto bytes = ReadWholeFile(source);
    if (!bytes)
        return CopyResult::SourceUnreadable;
    ReplacingFile file(target);
    if (file.Descriptor() < 0)
        return CopyResult::TargetUnwritable;
    return WriteAll(file.Descriptor(), bytes->data(), bytes->size()) && file.Commit()
               ? CopyResult::Copied
               : CopyResult::TargetUnwritable;
}

std::string ProgramFolder()
{
    char path[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? FolderOf(std::string(path, static_cast<size_t>(length))) : std::string("./");
}

std::string FileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace tessaly::viewer
