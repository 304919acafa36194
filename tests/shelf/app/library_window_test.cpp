#include "platform/base/nested_dispatch.h"
#include "shelf/app/shelf_app.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QClipboard>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace tessaly {
namespace {

using namespace testkit;
namespace menu = menus::library;

class LibraryWindow : public testing::Test {
protected:
    static void SetUpTestSuite() { UseSessionBus(); }

    void Show()
    {
        ASSERT_TRUE(m_doc.OnOpenDocument(m_library.Path()));
        m_app.Activate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_app.Frame()));
    }

    bool Enabled(CommandId id) { return m_commands.Action(id)->isEnabled(); }
    QString Selected() const { return m_albums.SelectedAlbum()->GetName(); }

    TestLibrary m_library;
    CShelfApp m_app;
    CShelfDoc& m_doc = m_app.Document();
    CommandSet& m_commands = m_app.Frame().Commands();
    CShelfView& m_albums = m_app.Frame().GetAlbumsPane();
};

TEST_F(LibraryWindow, StartsAtTheLeftAndAsTallAsItsAlbums)
{
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        m_library.AddAlbum(name);
    Show();

    const CMainFrame& frame = m_app.Frame();
    EXPECT_EQ(frame.windowTitle(), "Tessaly Library");
    EXPECT_EQ(frame.pos(), QPoint(0, 32));
    EXPECT_EQ(m_albums.VisibleRect(), QRect(0, 0, 400, 7 * 54));
    EXPECT_EQ(Selected(), "A");
    EXPECT_TRUE(frame.findChild<QToolBar*>()->isVisible());
    EXPECT_FALSE(frame.statusBar()->isVisible());
}

TEST_F(LibraryWindow, StaysOnTheScreenWithManyAlbums)
{
    for (int number = 0; number < 40; ++number)
        m_library.AddAlbum(QString::number(number));
    Show();
    EXPECT_TRUE(m_app.Frame().screen()->availableGeometry().contains(m_app.Frame().frameGeometry()));
}

TEST_F(LibraryWindow, CommandsFollowTheSelectionAndTheClipboard)
{
    m_library.AddAlbum("A");
    Show();
    m_commands.Menu(menu::AlbumPopup);
    EXPECT_THAT(m_commands.UnboundCommands(),
                testing::ElementsAre("library.NewDatabase", "library.SelectDatabase"));

    EXPECT_TRUE(Enabled(menu::Delete) && Enabled(menu::Duplicate));
    EXPECT_FALSE(Enabled(menu::RenameShelf) || Enabled(menu::RemoveShelf));
    m_albums.SelectAlbum("000");
    EXPECT_TRUE(Enabled(menu::Open) && Enabled(menu::Properties));
    EXPECT_FALSE(Enabled(menu::Delete) || Enabled(menu::Duplicate));

    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(Enabled(menu::Paste));
    QGuiApplication::clipboard()->setPixmap(m_albums.grab());
    EXPECT_TRUE(Enabled(menu::Paste));
    m_albums.SelectAlbum({});
    EXPECT_FALSE(Enabled(menu::Open) || Enabled(menu::Paste) || Enabled(menu::Delete));
}

TEST_F(LibraryWindow, DeleteDoesWhatWasChosenAndSelectsTheNextAlbum)
{
    const struct {
        const char* album;
        const char* choice; ///< null leaves the dialog as it opens
        const char* next;
        const char* picturesLeft;
        bool fileStays;
    } cases[] = {
        {"A", nullptr, "B", "3", true},
        {"B", "deletePictures", "C", "2", true},
        {"C", "deleteFiles", "Deleted Pictures", "1", false},
    };
    for (const auto& test : cases)
        m_library.AddLinkedPicture(m_library.AddAlbum(test.album), WriteFile(HomePath(test.album), "photo"));
    Show();

    ExpectDialog([](QDialog& dialog) { Press(dialog, QDialogButtonBox::No); });
    m_commands.Trigger(menu::Delete);

    for (const auto& test : cases) {
        ExpectDialog([&](QDialog& dialog) {
            EXPECT_EQ(Child<QLabel>(dialog, "warning").text(),
                      QString("You are about to delete the album \"%1\".").arg(test.album));
            if (test.choice)
                Child<QRadioButton>(dialog, test.choice).click();
            Press(dialog, QDialogButtonBox::Yes);
        });
        m_commands.Trigger(menu::Delete);
        EXPECT_EQ(Selected(), test.next);
        EXPECT_EQ(m_library.Sql("SELECT count(*) FROM KV_ALBUMPICS"), test.picturesLeft);
        EXPECT_EQ(QFile::exists(HomePath(test.album)), test.fileStays);
    }
}

TEST_F(LibraryWindow, DeletingAReadOnlyAlbumIsRefusedBeforeTheQuestion)
{
    m_library.AddAlbum({.name = "Safe", .readOnly = true});
    Show();
    m_commands.Trigger(menu::Delete);
    EXPECT_TRUE(TakeMessages().contains("the album is read-only"));
}

TEST_F(LibraryWindow, RemovingAShelfAsksFirst)
{
    Show();
    QTest::keyClick(&m_albums, Qt::Key_Right);
    for (const auto& [answer, shelves] : {std::pair{QMessageBox::No, 2}, {QMessageBox::Yes, 1}}) {
        ExpectMessageBox(
            "Remove the bookshelf \"My Albums\"?\nIts albums will still be available in All Albums.", answer);
        m_commands.Trigger(menu::RemoveShelf);
        EXPECT_EQ(m_doc.Shelves().Count(), shelves);
    }
    EXPECT_FALSE(Enabled(menu::RemoveShelf));
}

TEST_F(LibraryWindow, ARequestToRestoreWaitsForTheRunningCommand)
{
    Show();
    int restores = 0;
    m_commands.Bind(menu::Restore, [&] { ++restores; });
    {
        const NestedDispatch command;
        EXPECT_EQ(m_app.RestoreArchive(), S_OK);
        QCoreApplication::processEvents();
        EXPECT_EQ(restores, 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return restores == 1; }));
}

} // namespace
} // namespace tessaly
