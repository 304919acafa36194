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

/// The journals of a library that has been moved away would be played into the new one, and wreck it. They
/// are kept, since they may hold the last changes of the old one.
bool SetAsideStrayJournals(const QString& library)
{
    const QString stamp = '.' + QString::number(QDateTime::currentSecsSinceEpoch());
    return std::ranges::all_of(QStringList{library + "-wal", library + "-journal"},
                               [&](const QString& journal) {
                                   return !QFile::exists(journal) || QFile::rename(journal, journal + stamp);
                               });
}

void InstallEmptyLibrary()
{
    const QDir folder = LibraryFolder();
    const QString library = folder.filePath(kLibraryFileName);
    if (QFileInfo::exists(library))
        return;

    folder.mkpath(".");
    if (!SetAsideStrayJournals(library)) {
        qWarning("Cannot create %s: the journal of an earlier library is in the way",
                 qUtf8Printable(library));
        return;
    }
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
