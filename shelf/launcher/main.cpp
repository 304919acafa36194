// The per-user half of the installation: gives the account an empty library if it has none, then becomes the
// library program.

#include "platform/base/folders.h"
#include "shared/database/find_library.h"
#include "shared/support/file_names.h"
#include "shared/support/machine_settings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace tessaly {
namespace {

/// The home folder is searched as a last resort, but is no place for a new library.
QDir LibraryFolder()
{
    const QDir found(GetMediaLibrariesFolder().value_or(QDir::homePath()));
    return found == QDir::home() && !found.exists(kLibraryFileName) ? DefaultMediaLibrariesFolder() : found;
}

/// The log of a library that has been moved away would be replayed into the new one, and wreck it.
void SetAsideStrayLog(const QString& library)
{
    QFile::rename(library + "-wal", library + "-wal." + QString::number(QDateTime::currentSecsSinceEpoch()));
}

void InstallEmptyLibrary()
{
    const QDir folder = LibraryFolder();
    const QString library = folder.filePath(kLibraryFileName);
    if (QFileInfo::exists(library))
        return;

    folder.mkpath(".");
    SetAsideStrayLog(library);
    // The copy appears whole or not at all, and never in place of another file.
    QFile empty(FindInstalledFile(kLibraryFileName));
    if (empty.copy(library))
        QFile::setPermissions(library, empty.permissions() | QFile::WriteOwner);
    else
        qWarning("Cannot create %s: %s", qUtf8Printable(library), qUtf8Printable(empty.errorString()));
}

} // namespace
} // namespace tessaly

int main(int argc, char** argv)
{
    using namespace tessaly;
    const QCoreApplication application(argc, argv);
    InstallEmptyLibrary();

    QByteArray program = QFile::encodeName(InstalledFile("shelf"));
    argv[0] = program.data();
    execv(program.data(), argv);
    std::perror(program.data());
    return EXIT_FAILURE;
}
