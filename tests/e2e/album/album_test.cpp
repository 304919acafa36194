// The real album program, on a bus and a screen.

#include "interfaces/album.h"
#include "interfaces/library.h"
#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "shared/automation/busy_retry.h"
#include "shared/support/machine_settings.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/silent_object.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

namespace tessaly {
namespace {

using namespace testkit;
using namespace std::chrono_literals;
using automation::AlbumProxy;

constexpr int kViewHeight = 442;
constexpr int kStripViewHeight = 32 + 125 + 12;

/// An album program of our own, which ends with the test.
struct RunningAlbum {
    explicit RunningAlbum(const QString& automationSwitch = "/Automation")
        : process(InstalledFile("album"), {automationSwitch}),
          proxy("org.velmora.Tessaly.Album.p" + QString::number(process.processId()))
    {
        EXPECT_TRUE(WaitUntil([this] { return proxy.IsRunning(); }));
    }

    ScreenWindow Window(const QString& title = " - Tessaly Album$") const
    {
        return ScreenWindow::WaitFor(title, process.processId());
    }

    /// Whether it ends by itself, and well.
    bool Ends() const
    {
        return WaitUntil([this] { return process.state() == QProcess::NotRunning; }) &&
               process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    ChildProcess process;
    AlbumProxy proxy;
};

/// Writes down what an album tells its library.
class RecordingLibrary : public automation::LibraryServer {
public:
    int NextFilmstripPos() override { return 300; }
    Result SearchAlbums(const QString& keywords, bool matchAll, const QString& album,
                        const QList<int>& fieldIds) override
    {
        QString call = QString("%1|%2|%3|").arg(keywords).arg(matchAll).arg(album);
        for (const int id : fieldIds)
            call += QString::number(id);
        return Record(call);
    }
    Result SearchAlbumsByDate(double, double, const QString&) override { return E_NOTIMPL; }
    Result Activate() override { return E_NOTIMPL; }
    Result LoadArchive(const QString&) override { return E_NOTIMPL; }
    Result RestoreArchive() override { return Record("restore"); }
    Result Notify(short code, const QString& text1, const QString& text2, int value1, int value2) override
    {
        return Record(QString("%1|%2|%3|%4|%5").arg(code).arg(text1, text2).arg(value1).arg(value2));
    }

    QString Next()
    {
        return WaitUntil([this] { return !m_calls.isEmpty(); }) ? m_calls.takeFirst() : QString();
    }

private:
    Result Record(const QString& call)
    {
        m_calls << call;
        return S_OK;
    }

    QStringList m_calls;
};

class AlbumProgram : public testing::Test {
protected:
    AlbumProgram() : m_albumId(m_library.AddAlbum("Trip"))
    {
        UseSessionBus();
        m_library.AddDeletedPicturesAlbum();
    }

    QStringList Add(const QString& letters)
    {
        QStringList ids;
        for (const QChar letter : letters)
            ids << m_library.AddStoredPicture(m_albumId, letter, {640, 480});
        return ids;
    }

    ScreenWindow Open(const RunningAlbum& album, const QString& albumId) const
    {
        EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), albumId, false), S_OK);
        return album.Window();
    }

    /// The About box, opened from the album's menu: a dialog of the user's.
    static ScreenWindow OpenAbout(const RunningAlbum& album, const ScreenWindow& window)
    {
        window.Keys({"alt+h", "a"});
        return album.Window("^About Tessaly Album$");
    }

    /// Renames the album behind the album program's back, as another program would.
    void RenameInTheLibrary() const
    {
        m_library.Sql("update KV_ALBUMS set ALBUMNAME = 'Renamed' where ALBUMID = '" + m_albumId + "'");
    }

    /// Closes the About box and waits for the album to take the rename that was held back meanwhile.
    static void ExpectRenamedOnceClosed(const ScreenWindow& about, const ScreenWindow& window)
    {
        about.Keys({"Return"});
        ASSERT_TRUE(about.WaitUntilGone());
        EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Renamed - Tessaly Album"; }));
    }

    /// "name key" of each picture, once they are as expected or patience has run out.
    void ExpectContents(const QString& albumId, const QString& expected) const
    {
        const auto contents = [&] {
            return m_library
                .Sql(QString(
                         "select NAME || ' ' || ORDERINDEX from KV_ALBUMPICS join KV_PICINFO using (PICID) "
                         "where ALBUMID = '%1' order by ORDERINDEX")
                         .arg(albumId))
                .replace('\n', ", ");
        };
        EXPECT_TRUE(WaitUntil([&] { return contents() == expected; })) << contents().toStdString();
    }

    /// The middle of a picture in the first row of the Small view, on the screen.
    static QPoint SmallCell(const ScreenWindow& window, int column, int viewHeight = kViewHeight)
    {
        return window.ToScreen({37 + 115 * column + 57, window.Geometry().height() - viewHeight + 32 + 50});
    }

    PrivateDisplay m_display;
    TestLibrary m_library;
    QString m_albumId;
};

TEST_F(AlbumProgram, AnswersOnTheBusAndShowsItsWindowOnlyWithAnAlbum)
{
    const QStringList ids = Add("ab");
    const RunningAlbum album("/Embedding");
    EXPECT_EQ(album.proxy.PrintAlbum(), MakeResult(0x8000FFFF));
    EXPECT_EQ(album.proxy.ShrinkWindow(), S_OK);
    EXPECT_EQ(album.proxy.GetAlbumID(), "");
    EXPECT_TRUE(ScreenWindow::Find(".", album.process.processId()).isEmpty());

    const ScreenWindow window = Open(album, m_albumId);
    EXPECT_EQ(window.Title(), "Trip - Tessaly Album");
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
    EXPECT_EQ(album.proxy.SelectPicture(ids[1]), S_OK);
    EXPECT_EQ(album.proxy.SelectPicture("zzzzz"), MakeResult(0x80004005));
    EXPECT_EQ(album.proxy.Notify(5, "zzzzz", {}, 0, 0), MakeResult(1));
    EXPECT_EQ(album.proxy.Notify(7, {}, {}, 0, 0), MakeResult(0x80070057));

    album.proxy.Close();
    EXPECT_TRUE(album.Ends());
}

TEST_F(AlbumProgram, EndsWithItsLastClientUnlessItHasAWindow)
{
    const RunningAlbum hidden, shown;
    for (const auto& [album, member] : {std::pair(&hidden, "ShrinkWindow"), std::pair(&shown, "Activate")}) {
        testkit::Run("dbus-send",
                     {"--session", "--print-reply", "--dest=" + album->proxy.BusName(),
                      "/org/velmora/Tessaly/Album", QString("org.velmora.Tessaly.Album.") + member});
    }
    EXPECT_TRUE(hidden.Ends());
    shown.Window("^\\(none\\) - ").Keys({"alt+F4"});
    EXPECT_TRUE(shown.Ends());
}

TEST_F(AlbumProgram, RegistersItselfAndEnds)
{
    testkit::Run(InstalledFile("album"), {"/register"});
    EXPECT_THAT(ReadFile(MachineSettings().Path()).toStdString(), testing::HasSubstr("/bin/album"));
}

TEST_F(AlbumProgram, TakesDroppedFilesAndReordersThemByDragging)
{
    const ChildProcess files(ToolPath("tests_e2e_file_source"),
                             {WritePhoto(HomePath("one.jpg")), WritePhoto(HomePath("two.jpg")),
                              WritePhoto(HomePath("three.jpg"))});
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    window.Keys({"ctrl+1"});

    Drag(ScreenWindow::WaitFor("^Files$").Geometry().center(), window.Geometry().center());
    ExpectContents(m_albumId, "one bbbbb, two bbbbc, three bbbbd");

    window.Keys({"End"});
    Drag(SmallCell(window, 2), SmallCell(window, 1));
    ExpectContents(m_albumId, "one bbbbb, three bbbbbl, two bbbbc");
}

TEST_F(AlbumProgram, PagesByKeyAndTellsItsLibrary)
{
    const QStringList ids = Add("abcdefghi");
    RecordingLibrary library;
    ASSERT_TRUE(library.Register());
    const RunningAlbum album;
    album.proxy.SetController(library.BusName());
    const ScreenWindow window = Open(album, m_albumId);

    // The Large view takes over the first picture of the page, which is then the only one to click on.
    window.Keys({"Next", "Next", "ctrl+3"});
    window.Click({330, 220});
    window.Keys({"Delete"});
    album.Window("^Delete Pictures$").Keys({"Return"});
    EXPECT_EQ(library.Next(), "1|||0|0");
    ExpectContents("000", "i bbbbb");

    Open(album, m_albumId); // answers when the deletion is over, and keys are taken again
    window.Keys({"alt+a", "t"});
    const ScreenWindow sheet = album.Window("Properties");
    sheet.Keys({"alt+n", "ctrl+a"});
    sheet.Type("Alps");
    sheet.Keys({"Return"});
    EXPECT_EQ(library.Next(), "2|" + m_albumId + "|Alps|0|0");

    window.Keys({"alt+a", "r"});
    EXPECT_EQ(library.Next(), "restore");

    EXPECT_EQ(album.proxy.ShrinkWindow(), S_OK);
    EXPECT_TRUE(WaitUntil(
        [&] { return window.Geometry().right() > 1590 && qAbs(window.Geometry().top() - 300) < 40; }));
}

TEST_F(AlbumProgram, SearchesThroughItsLibraryAndArchivesItself)
{
    Add("ab");
    RecordingLibrary library;
    ASSERT_TRUE(library.Register());
    const RunningAlbum album;
    album.proxy.SetController(library.BusName());
    const ScreenWindow window = Open(album, m_albumId);

    window.Keys({"ctrl+f"});
    const ScreenWindow search = album.Window("^Search in Albums");
    search.Type("sun sea");
    search.Keys({"Return"});
    EXPECT_EQ(library.Next(), "sun sea|0|Trip|012345678");

    window.Keys({"alt+a", "a"});
    album.Window("^Archive Album").Keys({"Return"});
    ASSERT_TRUE(WaitUntil([] { return QFile::exists(HomePath("Trip.tsa")); }));
    EXPECT_EQ(Sql(HomePath("Trip.tsa"), "select NAME from KV_PICINFO order by 1"), "a\nb");
}

TEST_F(AlbumProgram, LoadAlbumIsRefusedAtOnceWhileADialogIsOpenAndAReloadLeavesTheFocusAlone)
{
    const QString otherId = m_library.AddAlbum("Other");
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const ScreenWindow about = OpenAbout(album, window);

    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), otherId, false), MakeResult(0x800400AA));
    EXPECT_LT(answered.elapsed(), 1000);
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
    about.Keys({"Return"});
    ASSERT_TRUE(about.WaitUntilGone());
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), otherId, false), S_OK);
    EXPECT_EQ(album.proxy.GetAlbumID(), otherId);

    const RunningAlbum front;
    const ScreenWindow frontWindow = Open(front, m_albumId);
    frontWindow.Activate();
    EXPECT_EQ(album.proxy.Notify(1, {}, {}, 0, 0), S_OK);
    album.proxy.Notify(0, "Renamed", {}, 0, 0);
    album.Window("^Renamed");
    EXPECT_TRUE(frontWindow.IsActive());
}

TEST_F(AlbumProgram, AReloadDuringADialogIsRefusedAsBusyAndAPostedOneIsMadeAgainUntilTaken)
{
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const ScreenWindow about = OpenAbout(album, window);

    EXPECT_EQ(album.proxy.Notify(1, {}, {}, 0, 0), MakeResult(0x800400AA));
    RenameInTheLibrary();
    album.proxy.PostNotify(1, {}, {}, 0, 0);
    QTest::qWait(1000); // several refusals
    EXPECT_EQ(window.Title(), "Trip - Tessaly Album");
    ExpectRenamedOnceClosed(about, window);
}

TEST_F(AlbumProgram, ANoticeToAStoppedAlbumIsKeptBeyondTheReplyLimitAndTakenWhenItIsFree)
{
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const ScreenWindow about = OpenAbout(album, window);
    const QString pid = QString::number(album.process.processId());

    testkit::Run("kill", {"-STOP", pid});
    RenameInTheLibrary();
    album.proxy.PostNotify(1, {}, {}, 0, 0);
    QTest::qWait(automation::kReplyTimeLimit.count() + 2000);
    testkit::Run("kill", {"-CONT", pid});
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId); // it runs again, and refuses the notice as busy

    ExpectRenamedOnceClosed(about, window);
}

// Many notices to an album that stops: its poster's other calls still go through, and the album takes them
// all, in order, once it runs again.
TEST_F(AlbumProgram, NoticesToAStoppedAlbumWaitInTheirPosterAndAllArriveInOrder)
{
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const RunningAlbum other;
    EXPECT_EQ(other.proxy.GetAlbumID(), "");
    const QString pid = QString::number(album.process.processId());

    testkit::Run("kill", {"-STOP", pid});
    auto resume = qScopeGuard([&] { testkit::Run("kill", {"-CONT", pid}); });
    for (int number = 1; number <= 2000; ++number)
        album.proxy.PostNotify(0, QString("Name %1").arg(number), {}, 0, 0);
    EXPECT_EQ(other.proxy.GetAlbumID(), "");
    testkit::Run("kill", {"-CONT", pid});
    resume.dismiss();

    EXPECT_TRUE(WaitUntil([&] { return window.Title() == "Name 2000 - Tessaly Album"; }));
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
}

TEST_F(AlbumProgram, AStripIsPlacedAfterTheAnswerAndWithoutOneFromTheLibrary)
{
    Add("a");
    const SilentObject library("Library");
    const RunningAlbum album;
    album.proxy.SetController(library.BusName());
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), m_albumId, true), S_OK);
    // Later shrinks wait for the one ask, which is told as not answering once.
    EXPECT_EQ(album.proxy.ShrinkWindow(), S_OK);
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), m_albumId, true), S_OK);
    EXPECT_LT(answered.elapsed(), 1000);
    const ScreenWindow window = album.Window();
    EXPECT_LT(window.Geometry().height(), kViewHeight);
    const ScreenWindow failure = album.Window("^Tessaly Album$");
    QTest::qWait(100); // reads the calls that have come meanwhile
    EXPECT_EQ(library.Calls(), 1);
    failure.Keys({"Return"});
    ASSERT_TRUE(failure.WaitUntilGone());
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
    EXPECT_TRUE(ScreenWindow::Find("^Tessaly Album$", album.process.processId()).isEmpty());
    EXPECT_EQ(library.Calls(), 1);
}

TEST_F(AlbumProgram, AnAlbumWrittenLaterIsRefusedAsBusyAtOnceAndOpensWhenItIsThere)
{
    const RunningAlbum album;
    const QString laterId = "late";
    QTimer::singleShot(2000, [&] {
        m_library.Sql("insert into KV_ALBUMS (ALBUMID, ALBUMNAME) values ('" + laterId + "', 'Later')");
    });
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), laterId, false), MakeResult(0x800400AA));
    EXPECT_LT(answered.elapsed(), 1000);

    const auto load = [&] { return album.proxy.LoadAlbum(m_library.Path(), laterId, false); };
    EXPECT_EQ(RetryWhileBusy(load), S_OK);
    EXPECT_GE(answered.elapsed(), 2000);
    EXPECT_EQ(album.Window().Title(), "Later - Tessaly Album");
}

TEST_F(AlbumProgram, AWaitForOneBusyWithADialogCanBeStoppedAndBeyondTheLimitIsToldAsBusy)
{
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const ScreenWindow about = OpenAbout(album, window);

    QElapsedTimer waited;
    waited.start();
    const auto load = [&] { return album.proxy.LoadAlbum(m_library.Path(), m_albumId, false); };
    try {
        RetryWhileBusy(load, 1500ms);
        ADD_FAILURE() << "answered";
    } catch (const Error& error) {
        EXPECT_EQ(error.Code(), MakeResult(0x800400AA));
    }
    EXPECT_GE(waited.elapsed(), 1500);
    EXPECT_LT(waited.elapsed(), 2500);

    StopNextProgressDialog();
    EXPECT_EQ(RetryWhileBusy(load), MakeResult(0x800704C7));
    about.Keys({"Return"});
    ASSERT_TRUE(about.WaitUntilGone());
    EXPECT_EQ(RetryWhileBusy(load), S_OK);
}

TEST_F(AlbumProgram, AFailureIsShownAfterItsAnswerAndHoldsUpNoCall)
{
    const RunningAlbum album;
    EXPECT_EQ(album.proxy.LoadAlbum(HomePath("missing.mdb"), m_albumId, false), E_FAIL);
    const ScreenWindow failure = album.Window("^Tessaly Album$");

    // The box is no dialog of the user's: calls are carried out while it is open.
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(album.proxy.Activate(), S_OK);
    EXPECT_EQ(Open(album, m_albumId).Title(), "Trip - Tessaly Album");
    EXPECT_LT(answered.elapsed(), 1000);
    failure.Keys({"Return"});
    ASSERT_TRUE(failure.WaitUntilGone());
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
}

TEST_F(AlbumProgram, ALockedLibraryIsRefusedAsBusyAtOnceWithoutAQuestionAndTheAlbumStays)
{
    const QString otherId = m_library.AddAlbum("Other");
    Add("ab");
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // as an archive, or an older library
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);

    LockHolder other(m_library.Path());
    QElapsedTimer answered;
    answered.start();
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), otherId, false), MakeResult(0x800400AA));
    EXPECT_EQ(album.proxy.Notify(1, {}, {}, 0, 0), MakeResult(0x800400AA));
    EXPECT_LT(answered.elapsed(), 2000);
    EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
    EXPECT_EQ(window.Title(), "Trip - Tessaly Album");
    EXPECT_TRUE(ScreenWindow::Find("^Tessaly Album$", album.process.processId()).isEmpty());

    other.Release();
    EXPECT_EQ(album.proxy.Notify(1, {}, {}, 0, 0), S_OK);
    EXPECT_EQ(album.proxy.LoadAlbum(m_library.Path(), otherId, false), S_OK);
    EXPECT_EQ(album.Window().Title(), "Other - Tessaly Album");
}

TEST_F(AlbumProgram, AFieldNamesReloadThatALockRefusesIsBusyWithoutABoxAndWorksLater)
{
    Add("abcdefghij");
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);

    LockHolder other(m_library.Path());
    EXPECT_EQ(album.proxy.Notify(3, {}, {}, 0, 0), MakeResult(0x800400AA));
    EXPECT_EQ(album.proxy.Notify(1, {}, {}, 0, 0), MakeResult(0x800400AA));
    window.Keys({"ctrl+End", "ctrl+Home"}); // pages whose records were never read
    QTest::qWait(1000);
    EXPECT_EQ(window.Title(), "Trip - Tessaly Album");
    EXPECT_TRUE(ScreenWindow::Find("^Tessaly Album$", album.process.processId()).isEmpty());

    other.Release();
    EXPECT_EQ(album.proxy.Notify(3, {}, {}, 0, 0), S_OK);
    EXPECT_TRUE(ScreenWindow::Find("^Tessaly Album$", album.process.processId()).isEmpty());
}

TEST_F(AlbumProgram, AMoveToAnotherAlbumLosesNoDamagedPicture)
{
    const QString otherId = m_library.AddAlbum("Other");
    const RunningAlbum source, target;
    const ScreenWindow to = Open(target, otherId);
    to.Move({900, 400});

    EXPECT_EQ(source.proxy.LoadAlbum(m_library.Path(), m_albumId, true), S_OK);
    m_library.Sql(QString("update KV_BLOB set BLOB_TOTAL_SIZE = '999999' where BLOB_PERSON_ID = '%1' and "
                          "BLOB_IMAGE_ID = '0'")
                      .arg(Add("abc")[1]));
    EXPECT_EQ(source.proxy.Notify(1, {}, {}, 0, 0), S_OK);
    const ScreenWindow from = source.Window();
    from.Keys({"ctrl+a"});

    Drag(SmallCell(from, 0, kStripViewHeight), to.Geometry().center());
    target.Window("^Tessaly Album$").Keys({"Return"});
    ExpectContents(otherId, "a bbbbb, c bbbbc");
    ExpectContents(m_albumId, "b bbbbc");
}

TEST_F(AlbumProgram, AskedToPrintWithoutAPrinterItShowsThePrintDialog)
{
    qputenv("CUPS_SERVER", HomePath("no spooler").toUtf8());
    Add("a");
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    EXPECT_EQ(album.proxy.PrintAlbum(), S_OK);
    const ScreenWindow dialog = album.Window("^Print( |$)");
    dialog.Keys({"Escape"});
    EXPECT_TRUE(dialog.WaitUntilGone());
    EXPECT_TRUE(window.IsVisible());
}

// Another program holds the library while the album is asked to print. The call answers at once, and the
// print that follows asks whether to try again, as the user's own Print does; calls that come while it asks
// are answered and open nothing. Print Preview asks so too. After Yes the print goes on with all it read.
TEST_F(AlbumProgram, AskedToPrintUnderAnotherProgramsLockItAnswersAndAsksAfterTheCall)
{
    qputenv("CUPS_SERVER", HomePath("no spooler").toUtf8());
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const QStringList ids = Add("ab");
    const RunningAlbum album;
    const ScreenWindow window = Open(album, m_albumId);
    const auto windows = [&] {
        QStringList titles;
        for (const ScreenWindow& shown : ScreenWindow::Find(".", album.process.processId()))
            titles << shown.Title();
        titles.sort();
        return titles;
    };
    const auto question = [&]() -> std::optional<ScreenWindow> {
        for (const ScreenWindow& box : ScreenWindow::Find("^Tessaly Album$", album.process.processId())) {
            if (box.IsActive())
                return box;
        }
        return std::nullopt;
    };
    const QStringList alone = windows();
    const auto printUnderLock = [&](const std::function<void()>& start, const QString& title) {
        LockHolder other(m_library.Path());
        start();
        EXPECT_TRUE(WaitUntil([&] { return question().has_value(); }));
        const QStringList asking = windows();
        EXPECT_EQ(album.proxy.SelectPicture(ids[1]), S_OK);
        EXPECT_EQ(album.proxy.GetAlbumID(), m_albumId);
        EXPECT_EQ(windows(), asking) << "a call opens nothing";
        other.Release();
        if (const auto box = question())
            box->Keys({"Return"}); // Yes
        const ScreenWindow dialog = album.Window(title);
        EXPECT_FALSE(question()) << "all was read";
        dialog.Keys({"Escape"});
        EXPECT_TRUE(dialog.WaitUntilGone());
        EXPECT_EQ(windows(), alone);
        return asking;
    };

    const QStringList asked = printUnderLock([&] { EXPECT_EQ(album.proxy.PrintAlbum(), S_OK); }, "^Print$");
    const QStringList own = printUnderLock([&] { window.Keys({"ctrl+p"}); }, "^Print$");
    EXPECT_EQ(asked, own);
    printUnderLock([&] { window.Keys({"alt+a", "v"}); }, "^Print Preview$");
}

} // namespace
} // namespace tessaly
