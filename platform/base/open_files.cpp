#include "platform/base/open_files.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace tessaly {
namespace {

bool IsProcessId(const QString& name)
{
    return !name.isEmpty() && std::ranges::all_of(name, [](QChar c) { return c.isDigit(); });
}

bool HoldsFile(const QString& process, const struct stat& file)
{
    for (QDirIterator descriptor(process + "/fd", QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
         descriptor.hasNext();) {
        struct stat target {};
        if (stat(QFile::encodeName(descriptor.next()).constData(), &target) == 0 &&
            target.st_dev == file.st_dev && target.st_ino == file.st_ino)
            return true;
    }
    return false;
}

} // namespace

bool IsFileOpen(const QString& path, Holders holders)
{
    struct stat file {};
    if (stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (QDirIterator process("/proc", QDir::Dirs | QDir::NoDotAndDotDot); process.hasNext();) {
        const QString id = process.nextFileInfo().fileName();
        if (IsProcessId(id) && (holders == Holders::AnyProcess || id != self) &&
            HoldsFile(process.filePath(), file))
            return true;
    }
    return false;
}

} // namespace tessaly
