#include "album/app/album_app.h"
#include "album/app/main_frame.h"
#include "platform/base/answering_call.h"
#include "platform/base/nested_dispatch.h"
#include "resources/menus/album.h"
#include "resources/menus/common.h"
#include "shared/cache/pic_cache.h"
#include "shared/support/messages.h"
#include "tests/album/fixture/notification_recorder.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/silent_object.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace tessaly {
namespace {

using namespace testkit;
namespace menu = menus::album;

class AlbumApp : public testing::Test {
protected:
    AlbumApp() : m_albumId(m_library.AddAlbum("Trip")) { m_library.AddDeletedPicturesAlbum(); }

    void LoadWith(const QString& letters)
    {
        for (const QChar letter : letters)
            m_ids << m_library.AddStoredPicture(m_albumId, letter);
        ASSERT_EQ(m_app.LoadAlbum(m_library.Path(), m_albumId, false), S_OK);
    }

    CMainFrame& Frame() const { return *m_app.Frame(); }
    CAlbumDoc& Doc() { return m_app.Document(); }
    void Choose(CommandId id) { EXPECT_TRUE(Frame().Commands().Trigger(id)) << id.name; }
    QString Status() const { return Child<QLabel>(Frame(), "pageStatus").text(); }

    Result Notify(AlbumNotification code, const QString& text1 = {}, const QString& text2 = {},
                  int value1 = 0, int value2 = 0)
    {
        return m_app.Notify(static_cast<short>(code), text1, text2, value1, value2);
    }

    /// Of these, the names without their file's.
    QString Enabled(std::initializer_list<CommandId> ids) const
    {
        QStringList names;
        for (const CommandId id : ids) {
            if (Frame().Commands().Action(id)->isEnabled())
                names << QString(id.name).section('.', 1);
        }
        return names.join(' ');
    }

    TestLibrary m_library;
    QString m_albumId;
    QStringList m_ids;
    CAlbumApp m_app;
};

TEST(CommandLine, KnowsOnlyItsOwnSwitches)
{
    using enum ShellCommand;
    const struct {
        QStringList parameters;
        ShellCommand command;
        bool automated;
        QString first, second;
    } cases[] = {
        {{}, New, false, {}, {}},
        {{"/rEGISTER", "ignored"}, Register, false, {}, {}},
        {{"-Embedding"}, New, true, {}, {}},
        {{"/automation"}, New, true, {}, {}},
        {{"/Merge", "a", "b", "c"}, Merge, false, "a", "b"},
        {{"-mergev1", "/a"}, MergeV1, false, "/a", {}},
        {{"/Register/a.tsa", "b"}, Open, false, "/Register/a.tsa", {}},
        {{"Register"}, Open, false, "Register", {}},
        {{"/dde", "a.tsa"}, Dde, false, "a.tsa", {}},
    };
    for (const auto& [parameters, command, automated, first, second] : cases) {
        const auto line = CAlbumCmdLine::Parse(parameters);
        EXPECT_EQ(std::tie(line.command, line.automated, line.fileName, line.secondName),
                  std::tie(command, automated, first, second))
            << parameters.join(' ').toStdString();
    }

    const auto noLogo = CAlbumCmdLine::Parse({"-NoLogo", "a.jpg"});
    EXPECT_EQ(std::tie(noLogo.showSplash, noLogo.command, noLogo.fileName),
              std::tuple(false, Open, QString("a.jpg")));
    const auto path = CAlbumCmdLine::Parse({"/nologo/a.jpg"});
    EXPECT_EQ(std::tie(path.showSplash, path.fileName), std::tuple(true, QString("/nologo/a.jpg")));
}

TEST_F(AlbumApp, EnablesCommandsByWhatTheAlbumIs)
{
    const auto enabled = [this] {
        return Enabled({menu::LoadFromFile, menu::AlbumProperties, menu::SortAlbum, menu::GoTo, menu::Copy,
                        menu::RotateClockwise});
    };
    m_app.Activate();
    EXPECT_THAT(Frame().Commands().UnboundCommands(), testing::IsEmpty());
    EXPECT_TRUE(Frame().windowTitle().startsWith("(none) - "));
    EXPECT_EQ(enabled(), "");

    LoadWith("");
    EXPECT_EQ(Status(), "No pictures in album");
    EXPECT_EQ(enabled(), "LoadFromFile AlbumProperties");

    LoadWith("a");
    EXPECT_EQ(enabled(), "LoadFromFile AlbumProperties SortAlbum GoTo Copy RotateClockwise");

    Choose(menu::Cut);
    ASSERT_EQ(m_app.LoadAlbum(m_library.Path(), "000", false), S_OK);
    EXPECT_EQ(enabled(), "AlbumProperties SortAlbum GoTo Copy");
}

TEST_F(AlbumApp, PagesAndKeepsItsPlaceAcrossViews)
{
    LoadWith("abcdefghi");
    EXPECT_EQ(Status(), "Pictures 1 to 4 of 9");
    Choose(menu::NextPage);
    EXPECT_EQ(Status(), "Pictures 5 to 8 of 9");
    Choose(menu::NextPage);
    EXPECT_EQ(Status(), "Picture 9 of 9");

    EXPECT_EQ(m_app.SelectPicture(m_ids[5]), S_OK);
    for (const char* status : {"Picture 6 of 9", "Pictures 1 to 9 of 9", "Pictures 5 to 8 of 9"}) {
        Choose(menu::CycleView);
        EXPECT_EQ(Status(), status);
        EXPECT_EQ(Doc().Selection().SelectedIds(), QStringList{m_ids[5]});
    }

    EXPECT_EQ(Notify(AlbumNotification::Reload), S_OK);
    EXPECT_EQ(Status(), "Pictures 5 to 8 of 9");
    LoadWith("");
    EXPECT_EQ(Status(), "Pictures 1 to 4 of 9");
}

TEST_F(AlbumApp, ComesBackFromTheStripAsItWasBeforeTheFirstShrink)
{
    LoadWith("ab");
    Frame().resize(700, 520);
    Frame().move(30, 40);
    const QRect before = Frame().geometry();

    Choose(menu::ShrinkWindow);
    ASSERT_EQ(m_app.LoadAlbum(m_library.Path(), m_albumId, true), S_OK);
    EXPECT_LT(Frame().height(), 260);
    EXPECT_TRUE(Frame().Commands().Action(menu::ShrinkWindow)->isChecked());
    EXPECT_FALSE(Frame().Commands().Action(menu::Small)->isChecked());

    Choose(menu::CycleView);
    EXPECT_TRUE(Frame().Commands().Action(menu::Medium)->isChecked());
    EXPECT_EQ(Frame().geometry(), before);
}

TEST_F(AlbumApp, FollowsWhatOtherProgramsReport)
{
    LoadWith("ab");
    EXPECT_EQ(Notify(AlbumNotification::PropertiesChanged, "Alps", "Summer", 3, 1), S_OK);
    const CAlbumRecord& album = Doc().Album();
    EXPECT_TRUE(album.description == "Summer" && album.type == 3 && album.readOnly);
    EXPECT_TRUE(Frame().windowTitle().startsWith("Alps - "));

    const QString added = m_library.AddStoredPicture(m_albumId, "c");
    EXPECT_EQ(Notify(AlbumNotification::PictureSaved, added), S_OK);
    EXPECT_EQ(Doc().Pictures().Ids(), m_ids);
    // Only a picture that the album holds in its database joins the list.
    const QString elsewhere = m_library.AddStoredPicture(m_library.AddAlbum("Other"), "d");
    for (const QString& stranger : {QString("zzzzz"), QString(100'000, 'a'), elsewhere}) {
        EXPECT_EQ(Notify(AlbumNotification::PictureAdded, stranger), S_OK);
        EXPECT_EQ(Doc().Pictures().Ids(), m_ids);
        EXPECT_EQ(m_app.SelectPicture(stranger), E_FAIL);
    }
    EXPECT_EQ(Notify(AlbumNotification::PictureAdded, added), S_OK);
    EXPECT_EQ(Notify(AlbumNotification::PictureRemoved, m_ids[0]), S_OK);
    EXPECT_EQ(Doc().Pictures().Ids(), (QStringList{m_ids[1], added}));
}

TEST_F(AlbumApp, TellsItsLibraryNothingOfTheSameAlbumInAnotherDatabase)
{
    NotificationRecorder library;
    m_app.SetController(library.BusName());
    LoadWith("a");
    const auto rename = [this](const QString& name) {
        CAlbumRecord record = Doc().Album();
        record.name = name;
        EXPECT_TRUE(Doc().WriteAlbumRecord(record));
    };
    rename("Alps");
    EXPECT_EQ(library.All(), QStringList{"2|" + m_albumId + "|Alps|0|0"});
    // The same file by another path is the same database.
    const QString samePath =
        QFileInfo(m_library.Path()).absolutePath() + "/./" + QFileInfo(m_library.Path()).fileName();
    ASSERT_EQ(m_app.LoadAlbum(samePath, m_albumId, false), S_OK);
    rename("Lakes");
    EXPECT_EQ(library.All(), QStringList{"2|" + m_albumId + "|Lakes|0|0"});

    m_library.Sql("PRAGMA wal_checkpoint(TRUNCATE)");
    const QString copy = HomePath("copy.mdb");
    ASSERT_TRUE(QFile::copy(m_library.Path(), copy));
    ASSERT_EQ(m_app.LoadAlbum(copy, m_albumId, false), S_OK);
    rename("CopyRenamed");
    ASSERT_EQ(m_app.Notify(static_cast<short>(AlbumNotification::FieldNamesChanged), {}, {}, 0, 0), S_OK);
    Doc().AnnounceFieldNames();
    ASSERT_EQ(m_app.LoadAlbum(m_library.Path(), m_albumId, false), S_OK);
    rename("Back");
    EXPECT_EQ(library.All(), QStringList());

    // Until a library takes it on again.
    m_app.SetController(library.BusName());
    rename("Trip");
    EXPECT_EQ(library.All(), QStringList{"2|" + m_albumId + "|Trip|0|0"});
}

TEST_F(AlbumApp, TheBoxOfQueuedMessagesHoldsUpNoCallUnlessADialogIsUnderIt)
{
    LoadWith("a");
    const QString otherId = m_library.AddAlbum("Other");
    // As the bus answers.
    const auto load = [this](const QString& albumId) {
        const AnsweringCall answering;
        return m_app.LoadAlbum(m_library.Path(), albumId, false);
    };
    const auto scan = [this] {
        const AnsweringCall answering;
        return m_app.LoadFromTwain("flatbed", false, true);
    };
    int scans = 0;
    QObject::connect(&m_app.Requests(), &AlbumRequests::ScannerRequested, [&] { ++scans; });
    InitMessages();
    const auto term = qScopeGuard(TermMessages);

    bool shown = false;
    ExpectDialog([&](QDialog& box) {
        shown = true;
        EXPECT_EQ(load(otherId), S_OK);
        EXPECT_EQ(Doc().Album().name, "Other");
        // Work that waits for its turn waits for the box too.
        EXPECT_EQ(scan(), S_OK);
        QCoreApplication::processEvents();
        EXPECT_EQ(scans, 0);
        box.accept();
    });
    ReportMessageText("The other program does not answer.");
    ASSERT_TRUE(WaitUntil([&] { return shown && scans == 1; }));

    QDialog options(&Frame());
    ExpectDialog([&](QDialog& box) {
        EXPECT_EQ(load(m_albumId), E_ALBUM_BUSY);
        box.accept();
        options.reject();
    });
    QTimer::singleShot(0, [] { ReportMessageText("Failed"); });
    options.exec();
    EXPECT_EQ(Doc().Album().name, "Other");
}

TEST_F(AlbumApp, ReadsRefusedByALockKeepWhatIsHeldAndAreRefusedAsBusyOrSaid)
{
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const auto nameAlbumData1 = [this](const QString& name) {
        m_library.Sql("delete from KV_FIELDNAMES where ALBUMID = '" + m_albumId + "'");
        m_library.Sql("insert into KV_FIELDNAMES (USERNAME, ALBUMID, DBFIELDNAME) values ('" + name + "', '" +
                      m_albumId + "', 'DATA1')");
    };
    const auto data1 = [this] { return Doc().FieldNames().GetFieldName(DataFieldId::Data1); };
    nameAlbumData1("Place");
    LoadWith("ab");
    Doc().Cache().GetPicture(m_ids[0]);
    const qsizetype cached = Doc().Cache().GetCount();
    ASSERT_EQ(data1(), "Place");
    ASSERT_GT(cached, 0);

    LockHolder other(m_library.Path());
    {
        const AnsweringCall answering; // as the bus answers
        EXPECT_EQ(AnsweringCall::Answer(Notify(AlbumNotification::FieldNamesChanged)), E_ALBUM_BUSY);
        EXPECT_EQ(AnsweringCall::Answer(Notify(AlbumNotification::Reload)), E_ALBUM_BUSY);
    }
    EXPECT_EQ(TakeMessages(), "") << "the caller is told busy and makes the call again";
    EXPECT_EQ(data1(), "Place");
    EXPECT_EQ(Doc().Cache().GetCount(), cached);
    EXPECT_EQ(Doc().Pictures().Ids(), m_ids);

    // Work that is not answering a call says why it failed, and still keeps what is held.
    EXPECT_EQ(Notify(AlbumNotification::FieldNamesChanged), S_OK);
    EXPECT_TRUE(TakeMessages().contains("database is locked"));
    EXPECT_EQ(data1(), "Place");

    other.Release();
    nameAlbumData1("Town");
    EXPECT_EQ(Notify(AlbumNotification::FieldNamesChanged), S_OK);
    EXPECT_EQ(data1(), "Town");
}

TEST_F(AlbumApp, EveryReasonToBeBusyHoldsOrRefusesWhatWouldChangeTheAlbum)
{
    LoadWith("ab");
    const QString otherId = m_library.AddAlbum("Other");
    m_app.Requests().disconnect();
    int scans = 0;
    QObject::connect(&m_app.Requests(), &AlbumRequests::ScannerRequested, [&] { ++scans; });

    // Each lasts as long as what it answers.
    const std::function<std::shared_ptr<void>()> reasons[] = {
        [] { return std::make_shared<NestedDispatch>(); },
        [this] { return std::make_shared<CAlbumDoc::BusyScope>(Doc()); },
        [this] {
            auto box = std::make_shared<QDialog>(&Frame());
            box->setModal(true);
            box->show();
            return box;
        },
        [this] {
            EXPECT_EQ(m_app.LoadFromTwain("flatbed", false, true), S_OK); // waits for its turn meanwhile
            return nullptr;
        },
    };
    for (const auto& reason : reasons) {
        const QString name = "Renamed " + QString::number(&reason - reasons);
        {
            const std::shared_ptr<void> busy = reason();
            EXPECT_EQ(m_app.LoadAlbum(m_library.Path(), otherId, false), E_ALBUM_BUSY);
            EXPECT_EQ(Notify(AlbumNotification::Reload), E_ALBUM_BUSY);
            EXPECT_EQ(Notify(AlbumNotification::PictureRemoved, m_ids[0]), E_ALBUM_BUSY);
            EXPECT_EQ(m_app.LoadPictures("id", {}), E_ALBUM_BUSY);
            EXPECT_EQ(m_app.LoadFromCamera(1, 0, false, true, false), E_ALBUM_BUSY);
            EXPECT_EQ(Notify(AlbumNotification::PropertiesChanged, name), S_OK);
            EXPECT_EQ(Doc().Album().name, "Trip");
        }
        ASSERT_TRUE(WaitUntil([&] { return Doc().Album().name == name; }));
        EXPECT_EQ(Doc().Pictures().Ids(), m_ids);
        EXPECT_EQ(Doc().Album().id, m_albumId);
        Notify(AlbumNotification::PropertiesChanged, "Trip");
    }
    EXPECT_EQ(scans, 1);

    // Taken at once when nothing holds the album, with the work's own answer.
    EXPECT_EQ(Notify(AlbumNotification::PictureRemoved, m_ids[0]), S_OK);
    EXPECT_EQ(Notify(AlbumNotification::PictureRemoved, m_ids[0]), S_FALSE);
    EXPECT_EQ(Doc().Pictures().Ids(), QStringList{m_ids[1]});
    m_library.Sql("delete from KV_ALBUMS where ALBUMID = '" + m_albumId + "'");
    EXPECT_EQ(Notify(AlbumNotification::Reload), E_FAIL);
    TakeMessages();

    const QSignalSpy finished(&m_app, &CAlbumApp::Finished);
    {
        const NestedDispatch command;
        m_app.Close();
        QCoreApplication::processEvents();
        EXPECT_TRUE(finished.isEmpty() && Frame().isVisible());
    }
    EXPECT_TRUE(WaitUntil([&] { return !finished.isEmpty(); }));
}

TEST_F(AlbumApp, AnswersFirstAndAsksWhereTheStripGoesAfterwardsWithoutWaitingForIt)
{
    UseSessionBus();
    m_ids << m_library.AddStoredPicture(m_albumId, "a");
    const SilentObject library("Library");

    // Both members that shrink the window, each in a program of its own that has yet to ask.
    CAlbumApp other;
    other.SetController(library.BusName());
    ASSERT_EQ(other.LoadAlbum(m_library.Path(), m_albumId, false), S_OK);
    m_app.SetController(library.BusName());
    const std::function<Result()> shrinks[] = {
        [this] { return m_app.LoadAlbum(m_library.Path(), m_albumId, true); },
        [&] { return other.ShrinkWindow(); },
    };
    const CAlbumApp* apps[] = {&m_app, &other};
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(shrinks[index](), S_OK);
        const CMainFrame& frame = *apps[index]->Frame();
        EXPECT_FALSE(frame.IsShrunk());
        ASSERT_TRUE(WaitUntil([&] { return frame.IsShrunk(); }));
        EXPECT_EQ(library.Calls(), index + 1);
        EXPECT_EQ(TakeMessages(), "The other program does not answer.");
    }
    EXPECT_TRUE(m_app.Frame()->isVisible());
}

TEST_F(AlbumApp, AnAlbumRowStillToComeIsBusyAtOnceForTenSecondsThenNotFound)
{
    QElapsedTimer since;
    since.start();
    EXPECT_EQ(m_app.LoadAlbum(m_library.Path(), "late", false), E_ALBUM_BUSY);
    EXPECT_LT(since.elapsed(), 1000);
    EXPECT_FALSE(Doc().IsLoaded());
    m_library.Sql("insert into KV_ALBUMS (ALBUMID, ALBUMNAME) values ('late', 'Late')");
    EXPECT_EQ(m_app.LoadAlbum(m_library.Path(), "late", false), S_OK);
    EXPECT_EQ(Doc().Album().name, "Late");

    // Asked again, the wait starts anew; a row that never comes is reported once, after the wait.
    since.restart();
    Result result = E_ALBUM_BUSY;
    while (result == E_ALBUM_BUSY && since.elapsed() < 12'000) {
        QElapsedTimer call;
        call.start();
        result = m_app.LoadAlbum(m_library.Path(), "never", false);
        EXPECT_LT(call.elapsed(), 1000);
        QTest::qWait(250);
    }
    EXPECT_EQ(result, E_FAIL);
    EXPECT_GE(since.elapsed(), 10'000);
    EXPECT_EQ(TakeMessages(), "Could not find the pictures in the album");
}

TEST_F(AlbumApp, QueuesLongWorkAndRefusesMoreWhileBusy)
{
    LoadWith("a");
    QStringList done;
    m_app.Requests().disconnect();
    QObject::connect(&m_app.Requests(), &AlbumRequests::PrintRequested, [&] { done << "print"; });
    QObject::connect(
        &m_app.Requests(), &AlbumRequests::PlugInRequested,
        [&](const QString& id, const QVariantMap& values) { done << id + values["x"].toString(); });
    QObject::connect(&m_app.Requests(), &AlbumRequests::ScannerRequested,
                     [&](const CAlbumRequest& request) { done << request.source; });
    QObject::connect(&m_app.Requests(), &AlbumRequests::CameraRequested, [&](const CAlbumRequest& request) {
        done << QString("port %1 camera %2 preview %3")
                    .arg(request.port)
                    .arg(request.cameraIndex)
                    .arg(request.preview);
    });

    {
        const CAlbumDoc::BusyScope busy(Doc());
        EXPECT_EQ(m_app.LoadPictures("id", {{"x", 1}}), MakeResult(0x800400AA));
        EXPECT_EQ(m_app.LoadFromTwain("flatbed", false, true), MakeResult(0x800400AA));
        EXPECT_EQ(m_app.LoadFromCamera(1, 0, false, true, false), MakeResult(0x800400AA));
        EXPECT_EQ(m_app.PrintAlbum(), S_OK);
    }
    ASSERT_TRUE(WaitUntil([&] { return done.size() == 1; }));
    EXPECT_EQ(m_app.LoadPictures({}, {{"x", 1}}), E_INVALIDARG);

    // One request at a time: the next is refused until the one before has had its turn.
    const std::function<Result()> requests[] = {
        [this] {
            return m_app.LoadPictures("id", {{"x", 2}});
        },
        [this] { return m_app.LoadPictures("bare", {}); },
        [this] { return m_app.LoadFromTwain("flatbed", false, true); },
        [this] { return m_app.LoadFromCamera(3, 1, false, true, true); },
    };
    for (const auto& request : requests) {
        const qsizetype before = done.size();
        EXPECT_EQ(request(), S_OK);
        for (const auto& other : requests)
            EXPECT_EQ(other(), MakeResult(0x800400AA));
        EXPECT_EQ(done.size(), before);
        ASSERT_TRUE(WaitUntil([&] { return done.size() == before + 1; }));
    }
    EXPECT_EQ(done, (QStringList{"print", "id2", "bare", "flatbed", "port 3 camera 1 preview 1"}));
}

TEST_F(AlbumApp, OpeningManyPicturesAsksFirst)
{
    UseSessionBus();
    LoadWith("abcdefghijk");
    // Stands in for the editor: notes its start, and ends without serving.
    const QString editor = WriteFile(HomePath("bin/retouch"), "#!/bin/sh\necho >> \"$HOME/starts\"\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("TESSALY_INSTALL_FOLDER", HomePath("bin").toUtf8());
    const auto starts = [] {
        return QFile::exists(HomePath("starts")) ? ReadFile(HomePath("starts")).size() : 0;
    };
    const QString question = "Open 11 pictures?  Each one opens in a window of its own.";

    Doc().Selection().SelectAll();
    ExpectMessageBox(question, QMessageBox::No);
    Choose(menu::OpenPicture);
    EXPECT_EQ(starts(), 0);
    EXPECT_EQ(TakeMessages(), "");

    // The first editor that fails stops the rest.
    ExpectMessageBox(question, QMessageBox::Yes);
    Choose(menu::OpenPicture);
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(TakeMessages().contains("Failed to open the picture"));

    Doc().Selection().Select(m_ids.mid(0, 10), Others::Deselect);
    Choose(menu::OpenPicture);
    EXPECT_EQ(starts(), 2);
    EXPECT_TRUE(TakeMessages().contains("Failed to open the picture"));
}

TEST_F(AlbumApp, SortsUnlessReadOnly)
{
    LoadWith("bca");
    ExpectDialog([](QDialog& dialog) {
        Child<QRadioButton>(dialog, "descending").click();
        Press(dialog);
    });
    Choose(menu::SortAlbum);
    EXPECT_EQ(Doc().Pictures().Ids(), (QStringList{m_ids[1], m_ids[0], m_ids[2]}));

    Notify(AlbumNotification::PropertiesChanged, "Trip", {}, 0, 1);
    Choose(menu::SortAlbum);
    EXPECT_TRUE(TakeMessages().contains("the album is read-only"));
}

TEST_F(AlbumApp, AFileThatIsNoLibraryOpensNoWindow)
{
    EXPECT_EQ(m_app.LoadAlbum(HomePath("missing.mdb"), m_albumId, false), E_FAIL);
    EXPECT_FALSE(TakeMessages().isEmpty());
    EXPECT_EQ(m_app.Frame(), nullptr);
    EXPECT_EQ(Notify(AlbumNotification::Reload), E_FAIL);
}

TEST_F(AlbumApp, AboutNamesTheProgramAndItsVersion)
{
    m_app.Activate();
    ExpectDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "About Tessaly");
        EXPECT_TRUE(Child<QLabel>(dialog, "version").text().startsWith("Version 3.0.022 "));
        Press(dialog);
    });
    Choose(menus::common::About);

    // The maker's pages and mailboxes, as every program of the suite offers them.
    QStringList entries;
    for (const QAction* entry : Frame().Commands().Menu(menu::HelpMenu)->actions())
        entries << entry->text();
    EXPECT_THAT(entries, testing::IsSupersetOf({"Velmora on the &Web", "Send &Mail"}));
    EXPECT_THAT(Frame().Commands().UnboundCommands(), testing::IsEmpty());
}

} // namespace
} // namespace tessaly
