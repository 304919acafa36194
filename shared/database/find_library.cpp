#include "shared/database/find_library.h"

#include "resources/strings/database.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/recent_libraries.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

QString UsualLibraryPath()
{
    return QDir(GetMediaLibrariesFolder().value_or(DefaultMediaLibrariesFolder())).filePath(kLibraryFileName);
}

} // namespace

std::optional<QString> FindLibrary()
{
    for (const QString& path : {GetRecentLibraryList().value(0), UsualLibraryPath()}) {
        if (QFileInfo(path).isFile())
            return path;
    }
    return std::nullopt;
}

std::optional<QString> AskForLibrary()
{
    auto path = AskOpenFileName({.caption = LoadString(ids::LocateDatabase),
                                 .filter = LoadString(ids::DatabaseFilter),
                                 .path = UsualLibraryPath(),
                                 .defaultExtension = "mdb"});
    if (path && QFileInfo(*path).completeBaseName().compare("backup", Qt::CaseInsensitive) == 0) {
        ShowMessageBox(LoadString(ids::DatabaseIsBackup), Severity::Information);
        return std::nullopt;
    }
    return path;
}

} // namespace tessaly
