#include "shared/support/unique_files.h"

#include "resources/strings/album.h"
#include "resources/strings/transfer.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

constexpr Result E_PATH_NOT_FOUND = MakeResult(0x80070003);
constexpr Result E_DISK_FULL = MakeResult(0x80070070);
constexpr Result E_ALREADY_EXISTS = MakeResult(0x800700B7);

constexpr QChar kReplacement = u'-';
constexpr int kMaxExtensionBytes = 32;

Result ResultOfError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return E_ACCESSDENIED;
    case ENOENT:
    case ENOTDIR:
        return E_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
        return E_DISK_FULL;
    case EEXIST:
        return E_ALREADY_EXISTS;
    default:
        return E_FAIL;
    }
}

/// A long base gives way to the ending. The files are made to be written over, by a file beside them.
QString JoinName(const QString& base, const QString& ending)
{
    const QString safeEnding = MakeFileName('x' + ending, kReplacement).mid(1); // keeps a leading blank
    const int room = kMaxReplacingFileNameBytes - static_cast<int>(safeEnding.toUtf8().size());
    return MakeFileName(base, kReplacement, room) + safeEnding;
}

/// The numbers that the folder's files already take as "Picture <n>", whatever their extensions and the case
/// of their letters, so that no two pictures kept there share a name, and none is told from another by case
/// alone on a disk that ignores it.
QSet<int> TakenNumbers(const QString& folder)
{
    const QStringList around = LoadString(ids::PictureNumber).split("%1");
    QSet<int> taken;
    if (around.size() != 2)
        return taken;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        const qsizetype dot = name.lastIndexOf('.');
        for (const QString& base : {name, dot > 0 ? name.left(dot) : name}) {
            if (base.size() <= around[0].size() + around[1].size() ||
                !base.startsWith(around[0], Qt::CaseInsensitive) ||
                !base.endsWith(around[1], Qt::CaseInsensitive))
                continue;
            const QString digits = base.sliced(around[0].size()).chopped(around[1].size());
            bool isNumber = false;
            const int number = digits.toInt(&isNumber);
            if (isNumber && QString::number(number) == digits)
                taken.insert(number);
        }
    }
    return taken;
}

CreatedPath CreateFirstFree(const QDir& folder, const std::function<QString()>& nextName)
{
    for (;;) {
        const QString path = folder.filePath(nextName());
        const int file = open(QFile::encodeName(path), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE);
        if (file >= 0) {
            close(file);
            return {path};
        }
        if (const int error = errno; error != EEXIST) {
            ReportMessageString(ids::FailedToCreateFile, ShownPath(path));
            return {.result = ResultOfError(error)};
        }
    }
}

} // namespace

CreatedPath CreateAlbumFolder(const QString& albumName, const QString& baseFolder)
{
    const QString name = MakeFileName(albumName, kReplacement);
    const QDir base(baseFolder.isEmpty() ? GetMediaLibrariesFolder().value_or(DefaultMediaLibrariesFolder())
                                         : baseFolder);
    return CreatePictureFolder(base.filePath(name.isEmpty() ? LoadString(ids::PicturesFolderName) : name));
}

CreatedPath CreatePictureFolder(const QString& path)
{
    const int error = mkdir(QFile::encodeName(path), ACCESSPERMS) == 0 ? 0 : errno;
    if (QFileInfo(path).isDir())
        return {path + '/'};
    ReportMessage(ids::FailedToCreateFolder);
    return {.result = ResultOfError(error)};
}

CreatedPath CreateNumberedFile(const QString& folder, const QString& extension, int& counter)
{
    QString ending = extension.left(kMaxExtensionBytes);
    if (!ending.isEmpty() && !ending.startsWith('.'))
        ending.prepend('.');
    const QSet<int> taken = TakenNumbers(folder);
    return CreateFirstFree(folder, [&] {
        int number = 0;
        do {
            number = std::exchange(counter, counter < INT_MAX ? counter + 1 : 1);
        } while (taken.contains(number));
        return JoinName(FormatString(ids::PictureNumber, {QString::number(number)}), ending);
    });
}

CreatedPath CreateUniqueFile(const QString& folder, const QString& name)
{
    int taken = 0;
    return CreateUniqueFile(folder, name, taken);
}

CreatedPath CreateUniqueFile(const QString& folder, const QString& name, int& taken)
{
    const qsizetype dot = name.lastIndexOf('.');
    const bool hasExtension = dot > 0 && name.mid(dot).toUtf8().size() <= kMaxExtensionBytes;
    const QString extension = hasExtension ? name.mid(dot) : QString();
    const QString base = name.chopped(extension.size());

    return CreateFirstFree(folder, [&] {
        return JoinName(base, ++taken == 1 ? extension : QString(" (%1)").arg(taken) + extension);
    });
}

} // namespace tessaly
