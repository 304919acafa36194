#include "platform/automation/running_objects.h"
#include "shelf/document/album_pictures.h"
#include "tests/shelf/fixture/open_library.h"

#include <QDBusConnectionInterface>
#include <QSignalSpy>

#include <csignal>

namespace tessaly {
namespace {

using namespace testkit;
using namespace std::chrono_literals;

constexpr auto kShortReplyLimit = 300ms;
constexpr char kNotAnswering[] = "The other program does not answer.";

/// Holds a program stopped, as a hung one would be, until it is let go.
class Stopped {
public:
    explicit Stopped(const QString& busName)
        : m_pid(static_cast<pid_t>(QDBusConnection::sessionBus().interface()->servicePid(busName).value()))
    {
        EXPECT_GT(m_pid, 0);
        ::kill(m_pid, SIGSTOP);
    }
    ~Stopped() { ::kill(m_pid, SIGCONT); }
    Q_DISABLE_COPY_MOVE(Stopped)

private:
    pid_t m_pid;
};

class AlbumPrograms : public OpenLibrary {
protected:
    void OpenPrograms(const QStringList& albumIds)
    {
        for (const QString& albumId : albumIds)
            ASSERT_TRUE(m_doc.OpenAlbum(albumId));
        for (const QString& albumId : albumIds)
            TakeCalls(albumId);
    }
};

TEST_F(AlbumPrograms, ASecondAlbumShrinksTheFirstAndAnOpenOneComesForward)
{
    OpenWith("AB");
    m_doc.SetControllerName("library");
    EXPECT_EQ(Album("A").PrintAlbum(), E_FAIL);
    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")) && m_doc.OpenAlbum(Id("B")) && m_doc.OpenAndPrintAlbum(Id("A")));
    const QString load = "LoadAlbum " + m_library.Path() + "|library|";
    EXPECT_EQ(TakeCalls(Id("A")), (QStringList{load + '0', "ShrinkWindow", "Activate", "PrintAlbum"}));
    EXPECT_EQ(TakeCalls(Id("B")), QStringList{load + '1'});

    m_doc.DeleteContents();
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("Album").isEmpty(); }));
}

TEST_F(AlbumPrograms, OneThatDiedOrTurnedAwayIsReplaced)
{
    OpenWith("A");
    for (const QString mishap : {"crash", "other album"}) {
        ASSERT_TRUE(m_doc.OpenAlbum(Id("A")));
        EXPECT_EQ(Succeeded(Album("A").SelectPicture(mishap)), mishap != "crash");
        EXPECT_FALSE(Album("A").IsOpen());
        EXPECT_EQ(Album("A").ShrinkWindow(), E_FAIL);
    }
    EXPECT_TRUE(m_doc.OpenAlbum(Id("A")));
    EXPECT_EQ(m_programs.size(), 3);
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(AlbumPrograms, AFailureToOpenIsReportedAndLeavesNoProgram)
{
    CAlbumSet(m_library.Database()).InsertAlbum({.id = "bad", .name = "Bad"});
    Open();
    EXPECT_FALSE(m_doc.OpenAndPrintAlbum("bad"));
    EXPECT_EQ(TakeMessages(), "Failed to open the picture album");
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("Album").isEmpty(); }));

    EXPECT_FALSE(Album("Bad").Open({.start = [] { return automation::CreateObject("Album", "/missing"); }}));
    EXPECT_EQ(TakeMessages(), "Failed to open the picture album");
}

TEST_F(AlbumPrograms, AnAlbumThatIsBusyAWhileOpensAndOneBusyForEverIsReportedOnce)
{
    CAlbumSet albums(m_library.Database());
    albums.InsertAlbum({.id = "late", .name = "Late"});
    albums.InsertAlbum({.id = "stuck", .name = "Stuck"});
    Open();
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(m_doc.OpenAlbum("late"));
    EXPECT_GE(waited.elapsed(), 2000);
    EXPECT_EQ(TakeCalls("late").value(0).section(' ', 0, 0), "LoadAlbum");
    EXPECT_EQ(TakeMessages(), "");

    waited.restart();
    EXPECT_FALSE(m_doc.OpenAlbum("stuck"));
    EXPECT_GE(waited.elapsed(), 30'000);
    EXPECT_LT(waited.elapsed(), 32'000);
    EXPECT_EQ(TakeMessages(), "Failed to open the picture album\n\nThe other program stays busy.");
    EXPECT_TRUE(WaitUntil([] { return automation::RunningObjects("Album").size() == 1; }));
}

TEST_F(AlbumPrograms, OneThatDoesNotAnswerIsToldOnEachTryAndNeverGetsASecondProgram)
{
    OpenWith("AB");
    m_doc.SetAlbumReplyTimeLimit(kShortReplyLimit);
    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")));
    TakeCalls(Id("A"));
    {
        const Stopped hung(m_programs.last());
        EXPECT_FALSE(m_doc.OpenAlbum(Id("A")));
        EXPECT_EQ(TakeMessages(), QString("Failed to open the picture album\n\n") + kNotAnswering);
        EXPECT_FALSE(m_doc.OpenAndPrintAlbum(Id("A")));
        EXPECT_EQ(TakeMessages(), QString("Failed to open the picture album\n\n") + kNotAnswering);
        EXPECT_EQ(m_programs.size(), 1);

        // Another album opens beside it; the hung one can't be asked to shrink.
        ASSERT_TRUE(m_doc.OpenAlbum(Id("B")));
        EXPECT_EQ(TakeMessages(), kNotAnswering);
        EXPECT_EQ(m_programs.size(), 2);
    }
    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")));
    EXPECT_EQ(m_programs.size(), 2);
    EXPECT_EQ(TakeCalls(Id("A")), QStringList{"Activate"});
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(AlbumPrograms, OneThatDoesNotAnswerHoldsTheLibraryOnlyAFewSeconds)
{
    OpenWith("A");
    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")));
    const Stopped hung(m_programs.last());
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(Album("A").PrintAlbum(), MakeResult(0x8001011F));
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_EQ(TakeMessages(), kNotAnswering);
}

TEST_F(AlbumPrograms, APrintThatGetsNoAnswerIsTold)
{
    CAlbumSet(m_library.Database()).InsertAlbum({.id = "mute", .name = "Mute"});
    Open();
    m_doc.SetAlbumReplyTimeLimit(kShortReplyLimit);
    EXPECT_FALSE(m_doc.OpenAndPrintAlbum("mute"));
    EXPECT_EQ(TakeMessages(), kNotAnswering);
    EXPECT_EQ(TakeCalls("mute").value(1), "PrintAlbum");
    EXPECT_TRUE(Album("Mute").IsOpen());
}

TEST_F(AlbumPrograms, ReportsAreRelayed)
{
    using enum LibraryNotification;
    OpenWith("ABC");
    OpenPrograms({Id("A"), Id("B"), "000"});
    EXPECT_EQ(m_doc.Notify(PictureDeleted, "abcde", {}, 0, 0), S_OK);
    EXPECT_EQ(m_doc.Notify(DeletedPicturesChanged, {}, {}, 0, 0), S_OK);
    EXPECT_EQ(m_doc.Notify(Relay, {}, Id("A"), 2, 0), S_OK);
    EXPECT_EQ(m_doc.Notify(Relay, Id("A"), {}, 3, 0), S_OK);
    EXPECT_EQ(m_doc.Notify(LibraryNotification{7}, {}, {}, 0, 0), E_INVALIDARG);
    EXPECT_EQ(TakeCalls(Id("A")), QStringList{"Notify 3|||0|0"});
    EXPECT_EQ(TakeCalls(Id("B")), QStringList{"Notify 2|||0|0"});
    EXPECT_EQ(TakeCalls("000"), (QStringList{"Notify 4|abcde||0|0", "Notify 1|||0|0", "Notify 2|||0|0"}));

    m_library.Sql("update KV_ALBUMS set Description = 'Stored'");
    const QSignalSpy changed(&m_doc.Albums(), &AlbumList::AlbumChanged);
    EXPECT_EQ(m_doc.Notify(AlbumPropertiesChanged, "none", "X", 1, 1), S_OK);
    // A name from another program is one line, as one typed in the properties sheet.
    EXPECT_EQ(m_doc.Notify(AlbumPropertiesChanged, Id("C"), "D\n\x1b", 0x10005, 1), S_OK);
    const CAlbumRecord& record = Album("D  ").GetRecord();
    EXPECT_EQ(std::tuple(record.type, record.readOnly, record.description), std::tuple(5, true, "Stored"));
    EXPECT_EQ(changed, QList<QVariantList>{{record.id}});
}

TEST_F(AlbumPrograms, HearOfAFewNewPicturesSinglyAndOfManyOnce)
{
    OpenWith("AB");
    OpenPrograms({Id("B")});
    const QStringList picIds = m_library.Fill(Id("A"), 100);
    const QStringList copies =
        CopyPicturesToAlbum(m_doc.Database(), {picIds[0], "gone", picIds[1]}, Album("B"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(TakeCalls(Id("B")), QStringList{"Notify 4|" + copies[0] + "||0|0"});

    EXPECT_EQ(CopyPicturesToAlbum(m_doc.Database(), picIds, Album("B")).size(), 100);
    EXPECT_EQ(TakeCalls(Id("B")), QStringList{"Notify 1|||0|0"});
}

} // namespace
} // namespace tessaly
