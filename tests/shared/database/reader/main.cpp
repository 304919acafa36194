// Opens a library as the programs do, prints the names of its albums, and then the message that the user
// would see for a write, or that it was written; or, when it can't be opened, the message for that.
//
//   <library>

#include "platform/base/errors.h"
#include "resources/strings/general.h"
#include "shared/database/library_database.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QTextStream>

using namespace tessaly;

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (application.arguments().size() != 2 || !LoadResourceLibrary(ids::AlbumProgramName))
        return 2;
    QTextStream out(stdout);
    try {
        LibraryDatabase database(application.arguments()[1], sql::Access::ReadWrite);
        for (sql::Rows rows = database.Query("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"); rows.Next();)
            out << rows.Text(0) << '\n';
        try {
            database.Execute("UPDATE KV_ALBUMS SET ALBUMNAME = ALBUMNAME");
            out << "written\n";
        } catch (const DatabaseError& error) {
            ReportException(error);
            out << TakeComposedMessage().value_or(ComposedMessage{}).text << '\n';
        }
    } catch (const std::exception& exception) {
        ReportException(exception);
        out << TakeComposedMessage().value_or(ComposedMessage{}).text << '\n';
    }
    return 0;
}
