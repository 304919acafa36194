#include "shelf/document/filmstrip_positions.h"
#include "tests/shelf/fixture/open_library.h"

#include <QSignalSpy>

namespace tessaly {
namespace {

using namespace testkit;

class Lists : public OpenLibrary {
protected:
    /// The stored shelves, after checking that the database has the same.
    QString Shelves() const
    {
        QStringList names;
        for (const CShelfItem& shelf : m_doc.Shelves().Items())
            names << shelf.name;
        EXPECT_EQ(names.takeFirst(), "All Albums");
        EXPECT_EQ(m_library.Sql("select SHELFNAME from KV_SHELVES order by ORDERINDEX"), names.join('\n'));
        return names.join(' ');
    }

    QString AddShelf(const QString& name) { return m_doc.Shelves().AddShelf(name).value(); }

    void Refuse(const QString& change)
    {
        m_library.Sql("create trigger fail before " + change + " begin select raise(abort, 'full'); end");
    }
};

TEST_F(Lists, AShelfShowsItsAlbumsAndDeletedPictures)
{
    OpenWith("A");
    const QString shelf = AddShelf("Trips");
    const QSignalSpy selected(&m_doc, &CShelfDoc::CurrentShelfChanged);
    m_doc.SelectShelf(shelf);
    m_doc.SelectShelf(shelf);
    EXPECT_EQ(selected.size(), 1);
    EXPECT_EQ(Shown(), "");

    AlbumList& albums = m_doc.Albums();
    ASSERT_TRUE(albums.AddAlbum({.name = "B"}));
    ASSERT_TRUE(albums.AddAlbum({.name = "C"}, Id("B")));
    ASSERT_TRUE(albums.AddAlbum({.name = "D", .shelfId = "else"}));
    EXPECT_EQ(Shown(), "C B");
    EXPECT_FALSE(albums.AddAlbum({.name = "b"}));
    EXPECT_EQ(TakeMessages(), "There is already an album named \"b\"");

    const QSignalSpy removed(&albums, &AlbumList::AlbumRemoved);
    ASSERT_TRUE(albums.MoveAlbumToShelf(Id("A"), shelf) && albums.MoveAlbumToShelf(Id("B"), {}));
    EXPECT_EQ(Shown(), "A C");
    EXPECT_EQ(removed, QList<QVariantList>{{Id("B")}});

    ASSERT_TRUE(m_doc.Shelves().DeleteShelf(shelf));
    EXPECT_EQ(m_doc.CurrentShelfId(), "");
    EXPECT_EQ(Shown(), "A C B D");
}

TEST_F(Lists, MovingAlbumsTakesDeletedPicturesForTheEnd)
{
    OpenWith("AB");
    AlbumList& albums = m_doc.Albums();
    albums.AddAlbum({.name = "C"}); // its key is above that of Deleted Pictures
    const struct {
        QString album, before, shown;
    } moves[] = {{"A", "A", "A B C"},
                 {"A", "B", "A B C"},
                 {"A", "Deleted Pictures", "B C A"},
                 {"A", "B", "A B C"},
                 {"A", "C", "B A C"}};
    for (const auto& move : moves) {
        EXPECT_TRUE(albums.MoveAlbum(Id(move.album), Id(move.before)));
        EXPECT_EQ(Shown(), move.shown);
    }
    EXPECT_FALSE(albums.MoveAlbum("000", Id("B")));
}

TEST_F(Lists, RenumbersWhenNoKeyFitsAndChangesNothingWhenThatFails)
{
    m_library.Sql("insert into KV_ALBUMS (ALBUMID, ALBUMNAME, ORDERINDEX) values "
                  "('a', 'A', 'a'), ('b', 'B', 'm'), ('c', 'C', 'zzzzzzzzzzzzzzzzzzzy');"
                  "insert into KV_SHELVES values ('s', 'S', 'aa'), ('t', 'T', 'zzzzzzzzzzzzzzzzzzzz')");
    Open();
    Refuse("update on KV_ALBUMS when new.ALBUMID = 'c'");
    EXPECT_FALSE(m_doc.Albums().MoveAlbum("c", "a"));
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(Shown(), "A B C");

    m_library.Sql("drop trigger fail; update KV_ALBUMS set Description = 'newer'");
    EXPECT_TRUE(m_doc.Albums().MoveAlbum("c", "a"));
    EXPECT_EQ(Shown(), "C A B");
    EXPECT_EQ(m_library.Sql("select distinct Description, length(ORDERINDEX) from KV_ALBUMS"), "newer|5");

    AddShelf("U");
    EXPECT_EQ(Shelves(), "S T U");
    // Each move halves the room after the first shelf.
    for (int round = 0; round < 200; ++round)
        ASSERT_TRUE(m_doc.Shelves().MoveShelf(m_doc.Shelves().At(3)->id, m_doc.Shelves().At(2)->id));
    EXPECT_EQ(Shelves(), "S T U");
}

TEST_F(Lists, ShelvesAreAddedMovedRenamedAndDeleted)
{
    Open();
    ShelfList& shelves = m_doc.Shelves();
    const QString a = AddShelf("Åa");
    const QString b = AddShelf("B");
    EXPECT_FALSE(shelves.AddShelf("åA"));
    EXPECT_EQ(TakeMessages(), "There is already a bookshelf named \"åA\"");

    EXPECT_TRUE(shelves.MoveShelf(b, QString()));
    EXPECT_EQ(Shelves(), "B My Albums Åa");
    EXPECT_TRUE(shelves.MoveShelf(b, std::nullopt) && shelves.RenameShelf(a, "A"));
    EXPECT_EQ(Shelves(), "My Albums A B");
    EXPECT_FALSE(shelves.MoveShelf({}, b) || shelves.RenameShelf({}, "X") || shelves.DeleteShelf({}));

    Refuse("update on KV_SHELVES");
    EXPECT_FALSE(shelves.RenameShelf(a, "X") || shelves.MoveShelf(b, a));
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(Shelves(), "My Albums A B");

    m_doc.SelectShelf(a);
    EXPECT_TRUE(shelves.DeleteShelf(a));
    EXPECT_EQ(Shelves(), "My Albums B");
    EXPECT_EQ(m_doc.CurrentShelfId(), b);
}

TEST(Filmstrips, AreSpreadDownTheScreen)
{
    const std::pair<int, std::vector<int>> screens[] = {
        {768, {0, 173, 346, 519, 0, 173}}, {364, {0, 117, 0}}, {363, {0, 0}}, {100, {0, 0}}};
    for (const auto& [height, tops] : screens) {
        FilmstripPositions positions(height);
        for (const int top : tops)
            EXPECT_EQ(positions.Next(), top) << height;
    }
}

} // namespace
} // namespace tessaly
