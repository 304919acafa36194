#include "shared/database/keys.h"
#include "shared/picture/crc32.h"
#include "tests/album/fixture/open_album.h"

#include <QSignalSpy>

namespace tessaly {
namespace {

using namespace testkit;

class AlbumDoc : public OpenAlbum {
protected:
    static PreparedPicture Named(const QString& name) { return {{.name = name}, JpegPicture({8, 8}), {}}; }

    QString Keys() const
    {
        return m_library.Sql("select ORDERINDEX from KV_ALBUMPICS order by 1").simplified();
    }
    QString Selected() { return Names(m_doc.Selection().SelectedIds()); }
    QString Current() { return Names({m_doc.Selection().GetCurrent()}); }
};

TEST_F(AlbumDoc, AnAlbumThatIsCommittedLateIsSeenMissingUntilThenAndLoads)
{
    EXPECT_EQ(m_doc.Title(), "(none)");
    EXPECT_FALSE(m_doc.IsAlbumRowMissing("late"));
    ASSERT_TRUE(m_doc.OpenDatabase(m_library.Path()));
    EXPECT_TRUE(m_doc.IsAlbumRowMissing("late"));
    m_library.Sql("insert into KV_ALBUMS (ALBUMID, ALBUMNAME) values ('late', 'Late')");
    EXPECT_FALSE(m_doc.IsAlbumRowMissing("late"));
    Load("late");
    EXPECT_EQ(m_doc.Title(), "Late");
    EXPECT_EQ(TakeMessages(), "");

    EXPECT_FALSE(m_doc.OpenDatabase(HomePath("missing.mdb")));
    EXPECT_TRUE(TakeMessages().startsWith("Database error:"));
    EXPECT_FALSE(m_doc.IsLoaded());
}

TEST_F(AlbumDoc, AFailedReloadKeepsTheAlbumShownReportsOnceAndALaterOneWorks)
{
    m_library.Database().Execute("PRAGMA journal_mode = DELETE"); // as an archive, or an older library
    LoadWith("ab");
    const QStringList picIds = Ids("ab");
    LockHolder other(m_library.Path());
    ExpectMessageBox("The album database is locked by another program.\nTry again?", QMessageBox::No);
    EXPECT_FALSE(m_doc.OpenDatabase(m_library.Path()));
    EXPECT_FALSE(m_doc.LoadAlbum(m_albumId));
    EXPECT_EQ(m_doc.Album().id, m_albumId);
    EXPECT_EQ(m_doc.Title(), "Trip");
    EXPECT_EQ(m_doc.Pictures().Ids(), picIds);
    const QString messages = TakeMessages();
    EXPECT_EQ(messages.count("database is locked"), 2) << "one for each of the two";
    EXPECT_FALSE(messages.contains("Could not find")) << qPrintable(messages);

    other.Release();
    m_library.Sql("delete from KV_ALBUMPICS where PICID = '" + picIds[0] + "'");
    EXPECT_TRUE(m_doc.LoadAlbum(m_albumId));
    EXPECT_EQ(Order(), "b");
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(AlbumDoc, AddingAndMovingKeepMemoryAndKeysInStep)
{
    LoadWith({});
    for (const char* name : {"a", "b", "c"})
        m_doc.AddPicture(Named(name));
    EXPECT_EQ(Keys(), "bbbbb bbbbc bbbbd");

    EXPECT_TRUE(m_doc.MoveItems(Ids("c"), Id('b')));
    EXPECT_EQ(Keys(), "bbbbb bbbbbl bbbbc");
    EXPECT_TRUE(m_doc.MoveItems(Ids("c"), Id('c')) && m_doc.MoveItems(Ids("b"), {}));
    EXPECT_EQ(Keys(), "bbbbb bbbbbl bbbbc");

    m_doc.AddPicture(Named("d"), Id('a'));
    EXPECT_EQ(Order(), "dacb");
    EXPECT_TRUE(m_doc.MoveItems(Ids("dc"), {}));
    EXPECT_EQ(Order(), "abdc");
    EXPECT_TRUE(m_doc.MoveItems(Ids("bc"), Id('b')));
    EXPECT_EQ(Order(), "abcd");
}

TEST_F(AlbumDoc, NeighboursWithoutRoomAreRenumbered)
{
    LoadWith("ab");
    m_library.Sql("update KV_ALBUMPICS set ORDERINDEX = 'bbbbba' where ORDERINDEX = 'bbbbc'");
    m_doc.AddPicture(Named("x"), Id('b'));
    EXPECT_EQ(Order(), "axb");

    const PreparedPicture picture = Named("y");
    const auto store = [&](qsizetype) { return StorePicture(m_doc.Database(), picture); };
    m_doc.AddPictures(400, store, Id('b'));
    EXPECT_EQ(Order(), "ax" + QString(400, 'y') + "b");
    EXPECT_EQ(
        m_library.Sql("select count(distinct ORDERINDEX), max(length(ORDERINDEX)) <= 20 from KV_ALBUMPICS"),
        "403|1");
}

TEST_F(AlbumDoc, APictureThatFailsLeavesNothingAndTheRestAreAdded)
{
    LoadWith({});
    const QStringList added = m_doc.AddPictures(3, [&](qsizetype item) {
        const auto picId = StorePicture(m_doc.Database(), Named(QString::number(item)));
        return item == 1 ? std::nullopt : picId;
    });
    EXPECT_THAT(added, testing::ElementsAre(Id('0'), "", Id('2')));
    EXPECT_EQ(Order(), "02");
    EXPECT_EQ(m_library.Sql("select count(*) from KV_PICINFO; select count(*) from KV_BLOB"), "2\n2");
}

TEST_F(AlbumDoc, AReadOnlyAlbumChangesNoRow)
{
    m_library.Sql("update KV_ALBUMS set READONLY = 1");
    LoadWith("ab");
    const QString before = m_library.Sql(".dump");
    const std::function<bool()> changes[] = {
        [&] { return m_doc.AddPicture(Named("c")).has_value(); },
        [&] { return m_doc.MoveItems(Ids("a"), {}); },
        [&] { return m_doc.RemovePictures(Ids("a"), Disposal::Delete) > 0; },
        [&] { return m_doc.SetPicInfo(Id('a'), {}); },
    };
    for (const auto& change : changes) {
        EXPECT_FALSE(change());
        EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    }
    EXPECT_EQ(m_library.Sql(".dump"), before);

    Load(kDeletedPicturesAlbumId);
    EXPECT_TRUE(m_doc.CheckWritable());
}

TEST_F(AlbumDoc, PropertiesChangeInMemoryOnlyAfterTheWrite)
{
    LoadWith({});
    m_library.Sql("update KV_ALBUMS set SHELFID = 'movd' where ALBUMNAME = 'Trip'");
    EXPECT_TRUE(m_doc.WriteAlbumRecord({.name = "Alps", .type = 3}));
    EXPECT_EQ(m_library.Sql("select ALBUMTYPE, SHELFID from KV_ALBUMS where ALBUMNAME = 'Alps'"), "3|movd");

    m_library.Sql("delete from KV_ALBUMS");
    EXPECT_FALSE(m_doc.WriteAlbumRecord({.name = "Sea"}));
    EXPECT_EQ(TakeMessages(), "Could not find the pictures in the album");
    EXPECT_EQ(m_doc.Title(), "Alps");
}

TEST_F(AlbumDoc, RemovalIsFinalOnlyInDeletedPicturesOrWhenAskedFor)
{
    LoadWith("abc");
    QSignalSpy deleted(&m_doc, &CAlbumDoc::PicturesDeleted);
    const QStringList picIds = Ids("abc");
    EXPECT_EQ(m_doc.RemovePictures(Ids("ab"), Disposal::MoveToDeleted), 2);
    EXPECT_EQ(m_doc.RemovePictures(Ids("c"), Disposal::Delete), 1);
    EXPECT_EQ(Order(), "");

    Load(kDeletedPicturesAlbumId);
    EXPECT_EQ(Order(), "ab");
    m_doc.RemovePictures(Ids("a"), Disposal::MoveToDeleted);
    EXPECT_EQ(m_library.Sql("select NAME from KV_PICINFO"), "b");
    EXPECT_THAT(deleted, testing::ElementsAre(QVariantList{QStringList{picIds[2]}},
                                              QVariantList{QStringList{picIds[0]}}));
}

TEST_F(AlbumDoc, TheSelectionFollowsClicksAndRemovals)
{
    LoadWith("abcdef");
    PictureSelection& selection = m_doc.Selection();
    selection.Deselect(Id('a'));
    EXPECT_EQ(Selected(), "a");

    selection.Select(Id('e'), Others::Keep);
    selection.SelectRange(Id('c'), Others::Keep);
    EXPECT_EQ(Selected() + '/' + Current(), "acde/c");
    selection.SelectRange(Id('f'), Others::Deselect);
    EXPECT_EQ(Selected() + '/' + Current(), "ef/f");

    m_doc.RemovePictures(Ids("f"), Disposal::Delete);
    EXPECT_EQ(Selected() + '/' + Current(), "e/e");
    m_doc.RemovePictures(Ids("e"), Disposal::Delete);
    EXPECT_EQ(Selected() + '/' + Current(), "d/d");

    // The anchor goes with its picture.
    selection.SelectRange(Id('b'), Others::Deselect);
    m_doc.RemovePictures(Ids("d"), Disposal::Delete);
    selection.SelectRange(Id('a'), Others::Keep);
    EXPECT_EQ(Selected(), "a");
}

TEST_F(AlbumDoc, ARefreshWaitsForTheAnnouncedData)
{
    LoadWith("a");
    const QString picId = Id('a');
    const CPicture saved = JpegPicture({20, 10}, Qt::blue);
    m_doc.PicChanged(picId, {.picture = Crc32(saved.Data())}, CAlbumDoc::IfMissing::Ignore);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_doc.IsRefreshPending(picId));

    CKVPicSet(m_library.Database()).WritePrepared(picId, BlobKind::Picture, saved);
    m_library.Sql("update KV_PICINFO set NAME = 'z'");
    EXPECT_TRUE(WaitUntil([&] { return !m_doc.IsRefreshPending(picId); }));

    const QString added = m_library.AddStoredPicture(m_albumId, "b");
    m_doc.PicChanged(added, {}, CAlbumDoc::IfMissing::Ignore);
    EXPECT_EQ(m_doc.Pictures().Count(), 1);
    m_doc.PicChanged(added, {}, CAlbumDoc::IfMissing::Add);
    EXPECT_EQ(Order(), "zb");
    m_doc.ForgetPictures({added});
    EXPECT_FALSE(m_doc.IsRefreshPending(added));
}

} // namespace
} // namespace tessaly
