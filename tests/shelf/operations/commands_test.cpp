#include "shelf/operations/album_commands.h"
#include "shelf/operations/shelf_commands.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/shelf/fixture/open_library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

namespace tessaly {
namespace {

using namespace testkit;

class Commands : public OpenLibrary {
protected:
    /// Presses OK with a name that is refused.
    static void ExpectRefused(QDialog& dialog, const QString& name, const QString& message)
    {
        Child<QLineEdit>(dialog, "name").setText(name);
        Press(dialog);
        EXPECT_EQ(TakeMessages(), message);
        EXPECT_TRUE(dialog.isVisible());
    }

    QString PictureRows() const
    {
        return m_library.Sql(
            "select count(*) from KV_PICINFO; select count(distinct BLOB_PERSON_ID) from KV_BLOB");
    }
};

TEST_F(Commands, ShelvesNeedAFreeName)
{
    Open();
    m_doc.Shelves().AddShelf("Albums");
    m_doc.Shelves().AddShelf("Albums 2");
    ExpectDialog([](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "name").text(), "Albums 3");
        ExpectRefused(dialog, "albums", "There is already a bookshelf named \"albums\"");
        Child<QLineEdit>(dialog, "name").setText(QString(60, 'x'));
        Press(dialog);
    });
    ASSERT_TRUE(OnNewShelf(m_doc));
    const CShelfItem shelf = m_doc.Shelves().Items().back();
    EXPECT_EQ(shelf.name, QString(50, 'x'));
    EXPECT_EQ(m_doc.CurrentShelfId(), shelf.id);

    ExpectDialog([&](QDialog& dialog) {
        ExpectRefused(dialog, Child<QLineEdit>(dialog, "name").text(),
                      "There is already a bookshelf named \"" + shelf.name + '"');
        Child<QLineEdit>(dialog, "name").setText("O'Brien");
        Press(dialog);
    });
    EXPECT_TRUE(RenameShelf(m_doc, shelf.id));
    EXPECT_EQ(m_library.Sql("select SHELFID from KV_SHELVES where SHELFNAME = 'O''Brien'"), shelf.id);
}

TEST_F(Commands, NewAlbum)
{
    m_library.AddAlbum("Album");
    Open();
    ExpectDialog([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(OnNewAlbum(m_doc));

    ExpectDialog([](QDialog& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "name").text(), "Album 2");
        ExpectRefused(dialog, "", "Please enter the name of an album");
        ExpectRefused(dialog, "ALBUM", "There is already an album named \"ALBUM\"");
        Child<QLineEdit>(dialog, "name").setText("Trip");
        Child<QLineEdit>(dialog, "description").setText("By sea");
        Child<QComboBox>(dialog, "appearance").setCurrentText("Water");
        Press(dialog);
    });
    const QSignalSpy shown(&m_doc.Albums(), &AlbumList::ShowAlbum);
    ASSERT_TRUE(OnNewAlbum(m_doc));
    EXPECT_EQ(Shown(), "Album Trip");
    EXPECT_EQ(shown, QList<QVariantList>{{Id("Trip")}});
    EXPECT_EQ(m_library.Sql("select Description, ALBUMTYPE, DateCreated > 40000 from KV_ALBUMS "
                            "where ALBUMNAME = 'Trip'"),
              "By sea|16|1");
}

TEST_F(Commands, EditedPropertiesReachTheDatabaseAndTheProgram)
{
    OpenWith("A");
    const QString albumId = Id("A");
    ASSERT_TRUE(m_doc.OpenAlbum(albumId));
    TakeCalls(albumId);
    ExpectDialog([](QDialog& dialog) {
        Child<QLineEdit>(dialog, "name").setText("B");
        Child<QComboBox>(dialog, "appearance").setCurrentText("Book");
        Child<QCheckBox>(dialog, "readOnly").setChecked(true);
        Press(dialog);
    });
    EditAlbumProperties(m_doc, albumId);
    EXPECT_TRUE(Album("B").IsReadOnly());
    EXPECT_EQ(m_library.Sql("select ALBUMTYPE, READONLY from KV_ALBUMS where ALBUMNAME = 'B'"), "4|1");
    EXPECT_EQ(TakeCalls(albumId), QStringList{"Notify 0|B||4|1"});
}

TEST_F(Commands, DuplicateCopiesEverythingUnderNewIds)
{
    AddPictures(m_library.AddAlbum({.name = "A", .type = 7, .description = "D", .readOnly = true}), "xyz");
    Open();
    ASSERT_TRUE(DuplicateAlbum(m_doc, Id("A")));
    EXPECT_EQ(Pictures(Id("Copy of A")), "x y z");
    EXPECT_EQ(PictureRows(), "6\n6");
    EXPECT_EQ(m_library.Sql("select count(*) from KV_BLOB group by BLOB_IMAGE_ID, BLOB_SEGMENT"), "6\n6");
    EXPECT_EQ(
        m_library.Sql("select ALBUMTYPE, Description, READONLY from KV_ALBUMS where ALBUMNAME like 'Copy%'"),
        "7|D|1");

    StopNextProgressDialog();
    EXPECT_TRUE(DuplicateAlbum(m_doc, Id("A")));
    EXPECT_EQ(TakeMessages(),
              "Operation cancelled by user.\nNot all of the album's pictures were duplicated.");
    EXPECT_EQ(Pictures(Id("Copy of A 2")), "");

    m_library.Sql("create trigger fail before insert on KV_BLOB when (select NAME from KV_PICINFO where "
                  "PICID = new.BLOB_PERSON_ID) = 'y' begin select raise(abort, 'full'); end");
    EXPECT_FALSE(DuplicateAlbum(m_doc, Id("A")));
    EXPECT_TRUE(TakeMessages().startsWith("Not all of the pictures could be copied."));
    EXPECT_EQ(Pictures(Id("Copy of A 3")), "x");
    EXPECT_EQ(PictureRows(), "7\n7");
}

TEST_F(Commands, DeleteKeepsOrDeletesThePictures)
{
    OpenWith("AB");
    AddPictures("000", "o");
    AddPictures(Id("A"), "xy");
    AddPictures(Id("B"), "z");
    m_library.Sql("insert into KV_FIELDNAMES values ('" + Id("A") + "', 'DATA1', 'Boat')");
    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")) && m_doc.OpenAlbum("000"));
    TakeCalls("000");

    EXPECT_TRUE(DeleteAlbum(m_doc, Id("A"), Disposal::MoveToDeleted));
    EXPECT_EQ(TakeCalls("000"), QStringList{"Notify 1|||0|0"});
    EXPECT_TRUE(WaitUntil([&] { return !automation::AlbumProxy(m_programs.first()).IsRunning(); }));
    EXPECT_EQ(m_library.Sql("select count(*) from KV_FIELDNAMES"), "9");

    EXPECT_TRUE(DeleteAlbum(m_doc, Id("B"), Disposal::Delete));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Pictures("000"), "o x y");
    EXPECT_EQ(PictureRows(), "3\n3");
}

TEST_F(Commands, DeleteSparesFilesThatADuplicateLinks)
{
    OpenWith("AB");
    const QString shared = WritePhoto(HomePath("shared.jpg"));
    const QString own = WritePhoto(HomePath("own.jpg"));
    const QString kept = WritePhoto(HomePath("kept.jpg"));
    m_library.AddLinkedPicture(Id("A"), shared);
    ASSERT_TRUE(DuplicateAlbum(m_doc, Id("A")));
    m_library.AddLinkedPicture(Id("A"), own);
    m_library.AddLinkedPicture(Id("B"), kept);

    EXPECT_TRUE(DeleteAlbum(m_doc, Id("A"), Disposal::DeleteWithFile));
    EXPECT_TRUE(DeleteAlbum(m_doc, Id("B"), Disposal::Delete));
    EXPECT_TRUE(QFile::exists(shared) && QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_TRUE(DeleteAlbum(m_doc, Id("Copy of A"), Disposal::DeleteWithFile));
    EXPECT_FALSE(QFile::exists(shared));
}

TEST_F(Commands, DeleteGoesOnWhenAPictureLeavesMeanwhile)
{
    OpenWith("A");
    AddPictures(Id("A"), "xyz");
    m_library.Sql("create trigger leave after delete on KV_PICINFO when old.NAME = 'x' begin "
                  "update KV_ALBUMPICS set ALBUMID = '000' "
                  "where PICID = (select PICID from KV_PICINFO where NAME = 'y'); end");
    EXPECT_TRUE(DeleteAlbum(m_doc, Id("A"), Disposal::Delete));
    EXPECT_EQ(Pictures("000"), "y");
    EXPECT_EQ(PictureRows(), "1\n1");
}

TEST_F(Commands, ADeletionThatIsRefusedStoppedOrFailsKeepsTheAlbum)
{
    m_library.AddAlbum({.name = "R", .readOnly = true});
    OpenWith("A");
    AddPictures(Id("A"), "xyz");
    EXPECT_FALSE(DeleteAlbum(m_doc, "000", Disposal::Delete));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_FALSE(DeleteAlbum(m_doc, Id("R"), Disposal::Delete));
    EXPECT_TRUE(TakeMessages().contains("the album is read-only"));

    StopNextProgressDialog();
    EXPECT_FALSE(DeleteAlbum(m_doc, Id("A"), Disposal::Delete));
    EXPECT_EQ(TakeMessages(), "Operation cancelled by user.\nNot all of the album's pictures were deleted.");

    ASSERT_TRUE(m_doc.OpenAlbum(Id("A")));
    TakeCalls(Id("A"));
    m_library.Sql("create trigger fail before delete on KV_PICINFO when old.NAME = 'y' "
                  "begin select raise(abort, 'full'); end");
    EXPECT_FALSE(DeleteAlbum(m_doc, Id("A"), Disposal::Delete));
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(TakeCalls(Id("A")), QStringList{"Notify 1|||0|0"});
    EXPECT_EQ(Pictures(Id("A")), "y z");
    EXPECT_EQ(Shown(), "R A");
}

} // namespace
} // namespace tessaly
