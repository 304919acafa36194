#include "tests/e2e/journey/journey.h"

#include "platform/automation/running_objects.h"
#include "shared/support/file_names.h"
#include "tests/kit/library/test_library.h"

#include <csignal>

namespace tessaly::journey {

QString LibraryPath()
{
    return DefaultMediaLibrariesFolder() + "/Tessaly.mdb";
}

QString PhotoFolder()
{
    return HomePath("Pictures/Summer");
}

QString LibrarySql(const QString& statements)
{
    return Sql(LibraryPath(), statements);
}

QString PicturesOf(const QString& album, const QString& column)
{
    return LibrarySql("SELECT " + column +
                      " FROM KV_ALBUMS JOIN KV_ALBUMPICS p USING (ALBUMID) JOIN KV_PICINFO USING (PICID) "
                      "WHERE ALBUMNAME = '" +
                      album + "' ORDER BY p.ORDERINDEX");
}

QString DefaultProgramFor(const QString& mimeType)
{
    return testkit::Run("xdg-mime", {"query", "default", mimeType}).trimmed();
}

ScreenWindow BoxOf(const ScreenWindow& window, const QString& title)
{
    QList<ScreenWindow> found;
    if (!WaitUntil([&] { return (found = ScreenWindow::Find(title)).removeAll(window), !found.isEmpty(); }))
        throw std::runtime_error("no box with the title " + title.toStdString());
    return found.first();
}

void NextPages(const ScreenWindow& wizard, int count)
{
    wizard.Keys(QStringList(count, "Return"));
}

void Answer(const ScreenWindow& box, const QStringList& keys)
{
    box.Keys(keys);
    ASSERT_TRUE(box.WaitUntilGone()) << qPrintable(box.Title());
}

Journey::~Journey()
{
    // Programs that the library and the album started are no children of this one.
    for (const char* kind : {"Album", "Picture", "SlideShow"}) {
        for (const QString& server : automation::RunningObjects(kind))
            kill(ProcessOf(server), SIGKILL);
    }
}

} // namespace tessaly::journey
