#include "interfaces/library.h"
#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "shared/support/file_names.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"

#include <algorithm>
#include <csignal>

namespace tessaly {
namespace {

using namespace testkit;
using automation::RunningObjects;

constexpr char kTitle[] = "^Tessaly Library$";

class LibraryProgram : public testing::Test {
protected:
    static void SetUpTestSuite() { UseSessionBus(); }

    ~LibraryProgram() override
    {
        for (const QString& album : RunningObjects("Album"))
            kill(ProcessOf(album), SIGKILL);
    }

    static QString Path() { return DefaultMediaLibrariesFolder() + "/Tessaly.mdb"; }

    static TestLibrary MakeLibrary()
    {
        QDir().mkpath(DefaultMediaLibrariesFolder());
        return TestLibrary(Path());
    }

    /// These columns of KV_PICINFO, a line for each picture of the album.
    static QString PicturesOf(const QString& albumName, const QString& columns)
    {
        return Sql(Path(),
                   "SELECT " + columns +
                       " FROM KV_ALBUMS a JOIN KV_ALBUMPICS p USING (ALBUMID) JOIN KV_PICINFO USING (PICID) "
                       "WHERE ALBUMNAME = '" +
                       QString(albumName).replace("'", "''") + "' ORDER BY p.ORDERINDEX");
    }

    /// As a person starts it. The splash, which would swallow a key, is gone when this returns.
    ScreenWindow Launch()
    {
        m_program = std::make_unique<ChildProcess>(InstalledFile("tessaly"));
        ScreenWindow window = ScreenWindow::WaitFor(kTitle);
        EXPECT_TRUE(WaitUntil([] { return ScreenWindow::Find("^Tessaly Studio").isEmpty(); }));
        return window;
    }

    void Quit(const ScreenWindow& window)
    {
        window.Keys({"ctrl+q"});
        ASSERT_TRUE(WaitUntil([&] { return m_program->state() == QProcess::NotRunning; }));
        EXPECT_EQ(m_program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_program->exitCode(), 0);
    }

    PrivateDisplay m_display;
    std::unique_ptr<ChildProcess> m_program;
};

TEST_F(LibraryProgram, AFreshAccountGetsALibraryThatARestartLeavesAlone)
{
    Quit(Launch());
    EXPECT_EQ(Sql(Path(), "SELECT SHELFNAME, ORDERINDEX FROM KV_SHELVES"), "My Albums|bbbbb");
    EXPECT_EQ(Sql(Path(), "SELECT count(*) FROM KV_FIELDNAMES"), "9");
    EXPECT_EQ(Sql(Path(), "SELECT ALBUMID, ALBUMNAME FROM KV_ALBUMS"), "000|Deleted Pictures");
    EXPECT_EQ(testkit::Run("xdg-mime", {"query", "default", "application/x-tessaly-archive"}).trimmed(),
              "org.velmora.Tessaly.Archive.desktop");

    const QByteArray before = ReadFile(Path());
    Quit(Launch());
    EXPECT_TRUE(ReadFile(Path()) == before);
}

TEST_F(LibraryProgram, TheJournalsOfALibraryThatWasMovedAwayAreKeptOutOfTheNewOne)
{
    TestLibrary old(HomePath("old.mdb"));
    old.AddAlbum("Only in the log");
    const QByteArray log = ReadFile(old.Path() + "-wal");
    ASSERT_FALSE(log.isEmpty());
    WriteFile(Path() + "-wal", log);
    WriteFile(Path() + "-journal", "rollback");

    Quit(Launch());
    EXPECT_EQ(Sql(Path(), "SELECT ALBUMID FROM KV_ALBUMS; PRAGMA integrity_check"), "000\nok");
    const QFileInfoList kept = QDir(DefaultMediaLibrariesFolder()).entryInfoList({"Tessaly.mdb-*.*"});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(ReadFile(kept[0].filePath()), "rollback");
    EXPECT_TRUE(ReadFile(kept[1].filePath()) == log);
}

TEST_F(LibraryProgram, ASecondAlbumShrinksTheFirstAndAKilledOneOpensAgain)
{
    TestLibrary library = MakeLibrary();
    for (const char* name : {"Harbour", "Meadow"})
        library.AddStoredPicture(library.AddAlbum(name), "Picture");
    const ScreenWindow window = Launch();

    window.Keys({"Return"});
    const ScreenWindow harbour = ScreenWindow::WaitFor("Harbour");
    const int fullHeight = harbour.Geometry().height();
    const QString harbourProgram = RunningObjects("Album").value(0);
    window.Keys({"Down", "Return"});
    ScreenWindow::WaitFor("Meadow");
    EXPECT_TRUE(WaitUntil([&] { return harbour.Geometry().height() < fullHeight / 2; }));

    kill(ProcessOf(harbourProgram), SIGKILL);
    ASSERT_TRUE(harbour.WaitUntilGone());
    window.Keys({"Up", "Return"});
    ScreenWindow::WaitFor("Harbour");
    EXPECT_EQ(RunningObjects("Album").size(), 2);

    Quit(window);
    EXPECT_TRUE(WaitUntil([] { return RunningObjects("Album").isEmpty(); }));
}

TEST_F(LibraryProgram, AlbumsAreDraggedAmongTheCoversAndOntoAShelf)
{
    TestLibrary library = MakeLibrary();
    for (const char* name : {"A", "B", "C", "D", "E"})
        library.AddAlbum(name);
    const ScreenWindow window = Launch();
    // The six rows end at the window's bottom.
    const int top = window.Geometry().height() - 6 * 54;
    const auto cover = [&](int row) { return window.ToScreen({150, top + row * 54 + 27}); };
    const auto albums = [&](const QString& condition) {
        return library.Sql("SELECT ALBUMNAME FROM KV_ALBUMS WHERE " + condition + " ORDER BY ORDERINDEX")
            .remove('\n');
    };

    Drag(cover(0), cover(2));
    EXPECT_TRUE(WaitUntil([&] { return albums("ALBUMID <> '000'") == "BCADE"; }));
    Drag(cover(3), window.ToScreen({130, top - 50}));
    EXPECT_TRUE(WaitUntil([&] { return albums("SHELFID IN (SELECT SHELFID FROM KV_SHELVES)") == "D"; }));
}

TEST_F(LibraryProgram, ShelvesAreDraggedAmongTheLabels)
{
    TestLibrary library = MakeLibrary();
    library.Sql("INSERT INTO KV_SHELVES VALUES ('aaaa', 'A', 'c'), ('bbbb', 'B', 'd'), ('cccc', 'C', 'e')");
    const ScreenWindow window = Launch();
    // The albums pane has its least height, and "All Albums" is label 0.
    const int middle = window.Geometry().height() - 250 - 50;
    const auto label = [&](int index) { return window.ToScreen({50 + index * 79, middle}); };
    const auto shelves = [&] {
        return library.Sql("SELECT SHELFNAME FROM KV_SHELVES ORDER BY ORDERINDEX").remove('\n');
    };

    Drag(label(1), label(3));
    EXPECT_TRUE(WaitUntil([&] { return shelves() == "BCA"; }));
    Drag(label(2), label(0));
    EXPECT_TRUE(WaitUntil([&] { return shelves() == "CBA"; }));
}

TEST_F(LibraryProgram, FindAllGathersTheHitsAndAnotherProgramCanAskForASearch)
{
    TestLibrary library = MakeLibrary();
    const QString trip = library.AddAlbum("Trip");
    for (const char* name : {"Sunrise", "O'Brien", "Seagull"})
        library.AddStoredPicture(trip, name);

    Launch().Keys({"ctrl+f"});
    const ScreenWindow criteria = ScreenWindow::WaitFor("^Search in Albums$");
    criteria.Type("sun sea");
    criteria.Keys({"Return"});
    ScreenWindow::WaitFor("Trip");
    ScreenWindow::WaitFor("^Search in Albums$").Keys({"alt+a"});
    ScreenWindow::WaitFor("Search Results: sun sea");
    EXPECT_EQ(PicturesOf("Search Results: sun sea", "NAME"), "Sunrise\nSeagull");

    const automation::LibraryProxy server(RunningObjects("Library").first());
    ASSERT_TRUE(WaitUntil([&] { return server.SearchAlbums("o'brien", false, "Trip", {0}) == S_OK; }));
    ScreenWindow::WaitFor("^Search in Albums$").Keys({"alt+a"});
    ScreenWindow::WaitFor("Search Results: o'brien");
    EXPECT_EQ(PicturesOf("Search Results: o'brien", "NAME"), "O'Brien");
}

TEST_F(LibraryProgram, AnArchiveComesBackWithItsSoundAndOutlivesAStoppedReplacement)
{
    TestLibrary library = MakeLibrary();
    const QString trip = library.AddAlbum("Trip");
    const QString sound = WriteFile(HomePath("waves.wav"), "RIFF and the sound of waves");
    library.AddPicture(trip, JpegPicture({64, 48}, Qt::blue), {.audioFile = sound, .name = "Beach"});
    const QString hotel = library.AddStoredPicture(trip, "Hotel", {8, 8});
    const QString archive = DefaultMediaLibrariesFolder() + "/Trip.tsa";

    const ScreenWindow window = Launch();
    const auto answerBox = [&](const char* key) {
        QList<ScreenWindow> boxes;
        ASSERT_TRUE(WaitUntil(
            [&] { return (boxes = ScreenWindow::Find(kTitle)).removeOne(window) && !boxes.isEmpty(); }));
        boxes.first().Keys({key});
        ASSERT_TRUE(boxes.first().WaitUntilGone());
    };
    window.Keys({"alt+a", "a"});
    ScreenWindow::WaitFor("^Archive Album$").Keys({"Return"});
    answerBox("Return");

    testkit::Run(InstalledFile("tessaly"), {archive});
    ScreenWindow::WaitFor("^Preview Archive$").Keys({"alt+l"});
    answerBox("Return");
    const QString contents =
        "NAME, (SELECT hex(BLOB_SEGMENT) FROM KV_BLOB WHERE BLOB_PERSON_ID = PICID AND BLOB_IMAGE_ID = '0')";
    EXPECT_EQ(PicturesOf("Trip 2", contents), PicturesOf("Trip", contents));
    const QString restoredSound = DefaultMediaLibrariesFolder() + "/Trip 2/Beach.wav";
    EXPECT_EQ(PicturesOf("Trip 2", "AUDIOFILE"), restoredSound);
    EXPECT_EQ(ReadFile(restoredSound), ReadFile(sound));

    // So many pictures that archiving them is far from done when Stop is pressed.
    library.Sql(QString("INSERT INTO KV_ALBUMPICS SELECT '%1', '%2', 'z' FROM generate_series(1, 500000)")
                    .arg(trip, hotel));
    const QByteArray before = ReadFile(archive);
    window.Keys({"Up", "alt+a", "a"});
    const ScreenWindow choice = ScreenWindow::WaitFor("^Archive Album$");
    choice.Keys({"Return"});
    answerBox("alt+y");
    ASSERT_TRUE(choice.WaitUntilGone());
    const ScreenWindow progress = ScreenWindow::WaitFor("^Archive Album$");
    progress.Keys({"Escape"});
    ASSERT_TRUE(progress.WaitUntilGone());
    Quit(window);
    EXPECT_TRUE(ReadFile(archive) == before);
}

TEST_F(LibraryProgram, TheLibraryIsNoArchiveWhetherHandedOverOrOpenedAtTheStart)
{
    TestLibrary library = MakeLibrary();
    library.AddDeletedPicturesAlbum();
    library.AddAlbum("Trip");
    const QString albums = library.Sql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1");
    const QString link = HomePath("Holiday.tsa");
    QFile::link(Path(), link);
    // The refusal is the smaller of the two windows of that title.
    const auto answerRefusal = [] {
        QList<ScreenWindow> windows;
        ASSERT_TRUE(WaitUntil([&] { return (windows = ScreenWindow::Find(kTitle)).size() == 2; }));
        const auto area = [](const ScreenWindow& window) {
            return window.Geometry().width() * window.Geometry().height();
        };
        const ScreenWindow& box = std::ranges::min(windows, {}, area);
        box.Keys({"Return"});
        ASSERT_TRUE(box.WaitUntilGone());
        EXPECT_TRUE(ScreenWindow::Find("^Preview Archive$").isEmpty());
    };

    const ScreenWindow window = Launch();
    testkit::Run(InstalledFile("tessaly"), {link});
    answerRefusal();
    Quit(window);

    m_program = std::make_unique<ChildProcess>(InstalledFile("tessaly"), QStringList{link});
    answerRefusal();
    Quit(ScreenWindow::WaitFor(kTitle));
    EXPECT_EQ(library.Sql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"), albums);
}

TEST_F(LibraryProgram, ASecondStartRestoresTheFirstWindowAndEnds)
{
    const ScreenWindow window = Launch();
    testkit::Run("xdotool", {"search", "--onlyvisible", "--name", kTitle, "windowminimize"});
    ASSERT_TRUE(window.WaitUntilGone());

    testkit::Run(InstalledFile("tessaly"), {});
    EXPECT_TRUE(WaitUntil([&] { return window.IsVisible(); }));
    EXPECT_EQ(ScreenWindow::Find(kTitle).size(), 1);
    EXPECT_EQ(RunningObjects("Library").size(), 1);
}

TEST_F(LibraryProgram, StartedByAnotherProgramItStaysHiddenUntilActivated)
{
    MakeLibrary();
    m_program = std::make_unique<ChildProcess>(InstalledFile("shelf"), QStringList{"/Automation"});
    ASSERT_TRUE(WaitUntil([] { return !RunningObjects("Library").isEmpty(); }));
    const automation::LibraryProxy library(RunningObjects("Library").first());

    // On a screen 1000 high five strips fit, (1000 - 247) / 4 apart.
    for (const int top : {0, 188, 376, 564, 752, 0})
        EXPECT_EQ(library.NextFilmstripPos(), top);
    EXPECT_EQ(library.Notify(7, {}, {}, 0, 0), E_INVALIDARG);
    EXPECT_TRUE(ScreenWindow::Find("Tessaly").isEmpty());

    EXPECT_EQ(library.Activate(), S_OK);
    Quit(ScreenWindow::WaitFor(kTitle));
}

TEST_F(LibraryProgram, AFileThatIsNoLibraryEndsTheStartAndStaysAsItIs)
{
    WriteFile(Path(), "not a database");
    const ScreenWindow message = Launch();
    message.Keys({"Return"});
    ASSERT_TRUE(WaitUntil([&] { return m_program->state() == QProcess::NotRunning; }));
    EXPECT_EQ(m_program->exitCode(), 1);
    EXPECT_EQ(ReadFile(Path()), "not a database");
}

} // namespace
} // namespace tessaly
