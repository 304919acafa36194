#include "plugins/diskhunt/folder_listing.h"

#include "platform/imaging/codec.h"
#include "shared/support/file_names.h"
#include "shared/support/machine_settings.h"

#include <QStandardPaths>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace tessaly {
namespace {

constexpr qint64 kMillisecondsPerSecond = 1000;
constexpr qint64 kNanosecondsPerMillisecond = 1'000'000;

bool HasKnownExtension(const QString& name)
{
    static const QSet<QString> known{
        "awd", "bmp",  "cal", "cmp",  "cur", "dib",  "eps", "exf", "fax",  "fpx", "fxs", "gif", "ica",
        "ico", "img",  "jff", "jfif", "jpe", "jpeg", "jpg", "jtf", "jtif", "mac", "msp", "pcd", "pct",
        "pcx", "pict", "png", "psd",  "ras", "raw",  "tga", "tif", "tiff", "wmf", "wpg"};
    const qsizetype dot = name.lastIndexOf('.');
    return dot >= 0 && known.contains(name.mid(dot + 1).toLower());
}

/// Only "*" and "?" are special.
QRegularExpression WildcardExpression(const QString& fileSpec)
{
    QString pattern;
    for (const QChar character : fileSpec.isEmpty() || fileSpec == "*.*" ? QString("*") : fileSpec)
        pattern += character == '[' ? QString("[[]") : QString(character);
    return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
}

QSet<QString> ExcludedFolders()
{
    QSet<QString> folders{"/proc", "/sys", "/dev"};
    for (const QString& folder :
         {MachineSettings().GetString("Media Libraries", "Location"),
          QFileInfo(DefaultMediaLibrariesFolder()).path(),
          QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash"})
        folders << QDir::cleanPath(folder) << QFileInfo(folder).canonicalFilePath();
    return folders;
}

bool IsFolder(DIR* folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status;
    return fstatat(dirfd(folder), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

qint64 Milliseconds(const timespec& time)
{
    return time.tv_sec * kMillisecondsPerSecond + time.tv_nsec / kNanosecondsPerMillisecond;
}

} // namespace

FolderLister::FolderLister(const CDiskHuntParms& parms) : m_excluded(ExcludedFolders())
{
    if (parms.wildcard)
        m_wildcard = WildcardExpression(parms.fileSpec);
}

// QDir would take several times as long over 50,000 files.
FolderListing FolderLister::List(const QString& folder) const
{
    FolderListing listing;
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(QFile::encodeName(folder)), closedir);
    if (!stream)
        return listing;

    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    while (const dirent* entry = readdir(stream.get())) {
        const QString name = QFile::decodeName(entry->d_name);
        if (IsFolder(stream.get(), *entry)) {
            if (name != "." && name != ".." && !IsExcluded(prefix + name))
                listing.folders += prefix + name;
            continue;
        }
        ++listing.fileCount;
        struct stat status;
        if (IsWanted(name) && fstatat(dirfd(stream.get()), entry->d_name, &status, 0) == 0 &&
            S_ISREG(status.st_mode))
            listing.files.push_back(
                {prefix + name, Milliseconds(status.st_mtim), Milliseconds(status.st_ctim)});
    }
    std::ranges::sort(listing.files, std::less(), &FoundFile::path);
    listing.folders.sort();
    return listing;
}

bool FolderLister::IsWanted(const QString& name) const
{
    return m_wildcard ? m_wildcard->match(name).hasMatch() : HasKnownExtension(name);
}

bool FolderLister::IsExcluded(const QString& path) const
{
    // Each disk has a trash of its own.
    static const QRegularExpression trash(R"(/\.Trash(es|-\d+)?$)");
    return m_excluded.contains(path) || path.contains(trash);
}

bool IsPictureFile(const QString& path)
{
    try {
        return imaging::ReadFileInfoAt(path).compression != "LZW";
    } catch (const imaging::Failure&) {
        return false;
    }
}

std::optional<QString> RemainsOfPath(const QString& path)
{
    QString remains = path;
    for (struct stat status; lstat(QFile::encodeName(remains), &status) != 0;) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        const QString parent = QFileInfo(remains).path();
        if (!missing || parent == remains)
            return std::nullopt;
        remains = parent;
    }
    return remains != path && QFileInfo::exists(remains) ? std::optional(remains) : std::nullopt;
}

} // namespace tessaly
