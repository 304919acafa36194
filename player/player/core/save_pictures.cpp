#include "player/player/core/save_pictures.h"

#include "player/package/file_access.h"
#include "player/player/core/bitmap_file.h"
#include "player/viewer/jpeg_decoder.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tessaly::player {
namespace {

constexpr int kMostPrefixZeros = 32;
constexpr std::int64_t kSpaceReserve = 2048;
constexpr mode_t kFileMode = 0644;

std::string Lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool AnyNameStartsWith(const std::string& folder, const std::string& prefix)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    const std::string wanted = Lower(prefix);
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (Lower(entry->d_name).starts_with(wanted)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// A failed query counts as room enough: the write itself will tell.
bool HasRoomFor(const std::string& folder, std::size_t bytes)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return true;
    const auto free = static_cast<std::int64_t>(info.f_bavail) * static_cast<std::int64_t>(info.f_frsize);
    return static_cast<std::int64_t>(bytes) + kSpaceReserve < free;
}

bool WriteNewFile(const std::string& path, std::span<const std::byte> bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return true;
    ::unlink(path.c_str());
    return false;
}

} // namespace

bool FolderIsWritable(const std::string& folder)
{
    std::string probe = WithSlash(folder) + "TMPXXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string FreePrefix(const std::string& folder, std::string prefix)
{
    for (int zeros = 0; zeros < kMostPrefixZeros && AnyNameStartsWith(folder, prefix); ++zeros)
        prefix += '0';
    return prefix;
}

std::string SavedName(const std::string& prefix, int number, int count, SavedFormat format)
{
    const int digits = static_cast<int>(std::to_string(std::max(count, 1)).size());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*d", digits, number);
    return prefix + buffer + (format == SavedFormat::Jpeg ? ".JPG" : ".BMP");
}

std::optional<std::vector<std::byte>> SavedBytes(const PackageReader& package, int index, SavedFormat format)
{
    auto jpeg = package.Read(package.Entries()[static_cast<std::size_t>(index)].picture);
    if (!jpeg || format == SavedFormat::Jpeg)
        return jpeg;
    const auto* first = reinterpret_cast<const uint8_t*>(jpeg->data());
    const auto picture = viewer::DecodeJpeg({first, jpeg->size()});
    if (!picture)
        return std::nullopt;
    return BitmapFile(*picture);
}

SaveReport SavePictures(const PackageReader& package, const std::string& folder, const std::string& prefix,
                        SavedFormat format, const std::function<void(int)>& progress)
{
    SaveReport report;
    const int count = static_cast<int>(package.Entries().size());
    for (int index = 0; index < count; ++index) {
        if (progress)
            progress(index);
        const auto bytes = SavedBytes(package, index, format);
        if (!bytes) {
            report.stop = SaveStop::ReadFailed;
            return report;
        }
        if (!HasRoomFor(folder, bytes->size())) {
            report.stop = SaveStop::NoSpace;
            return report;
        }
        const std::string name = SavedName(prefix, index + 1, count, format);
        if (!WriteNewFile(WithSlash(folder) + name, *bytes)) {
            report.stop = SaveStop::WriteFailed;
            return report;
        }
        if (report.saved++ == 0)
            report.first = name;
        report.last = name;
    }
    return report;
}

} // namespace tessaly::player
