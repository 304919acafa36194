#include "shared/transfer/confirmed_move.h"
#include "shared/transfer/picture_mime_data.h"
#include "shelf/operations/shelf_transfer.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/shelf/fixture/open_library.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace tessaly {
namespace {

using namespace testkit;
using Dragging = ShelfTransfer::Dragging;

class Transfer : public OpenLibrary {
protected:
    std::optional<QString> DropAlbum(const QString& name, const QString& targetId)
    {
        return m_transfer.DropOnAlbum(*Dragging(m_transfer, ClipFormat::Album, Id(name)).MakeData(),
                                      targetId);
    }

    ShelfTransfer::ShelfDrop DropOnShelf(ClipFormat format, const QString& id, const QString& targetId)
    {
        return m_transfer.DropOnShelf(*Dragging(m_transfer, format, id).MakeData(), targetId);
    }

    ShelfTransfer m_transfer{m_doc};
};

TEST_F(Transfer, AnAlbumTakesThePlaceThatItIsDroppedOn)
{
    m_library.AddAlbum({.name = "A", .readOnly = true});
    OpenWith("BCDEF");
    const struct {
        QString targetId, shown;
    } drops[] = {{Id("E"), "A B D E C F"}, {Id("A"), "C A B D E F"}, {Id("C"), "C A B D E F"},
                 {Id("F"), "A B D E F C"}, {Id("B"), "A C B D E F"}, {"000", "A B D E F C"},
                 {Id("F"), "A B D E C F"}, {"", "A B D E F C"}};
    for (const auto& drop : drops) {
        EXPECT_EQ(DropAlbum("C", drop.targetId), Id("C"));
        EXPECT_EQ(Shown(), drop.shown);
    }
}

TEST_F(Transfer, OnlyTheRunningDragIsTaken)
{
    OpenWith("AB");
    const auto stale = Dragging(m_transfer, ClipFormat::Album, Id("A")).MakeData();
    EXPECT_FALSE(m_transfer.DropOnAlbum(*stale, Id("B")));

    const Dragging other(m_transfer, ClipFormat::Album, Id("B"));
    EXPECT_FALSE(m_transfer.DropOnAlbum(*stale, Id("B")));
    EXPECT_FALSE(m_transfer.DropOnShelf(*stale, m_doc.Shelves().At(1)->id).done);
    EXPECT_EQ(Shown(), "A B");
}

TEST_F(Transfer, AlbumsAndShelvesAreDroppedOnShelves)
{
    OpenWith("A");
    const QString first = m_doc.Shelves().At(1)->id;
    const QString second = m_doc.Shelves().AddShelf("S").value();
    EXPECT_EQ(DropOnShelf(ClipFormat::Album, Id("A"), second).movedAlbumId, Id("A"));
    EXPECT_FALSE(DropOnShelf(ClipFormat::Album, Id("A"), second).done);
    EXPECT_EQ(m_library.Sql("select SHELFID from KV_ALBUMS where ALBUMNAME = 'A'"), second);
    EXPECT_TRUE(DropOnShelf(ClipFormat::Album, Id("A"), {}).done);
    EXPECT_EQ(Album("A").GetRecord().shelfId, "");

    for (const auto& [targetId, index] : {std::pair{first, 1}, {second, 2}, {QString(), 1}}) {
        EXPECT_TRUE(DropOnShelf(ClipFormat::Shelf, first, targetId).done);
        EXPECT_EQ(m_doc.Shelves().IndexOf(first), index);
    }
}

TEST_F(Transfer, AMoveIsConfirmedOnlyForCommittedPictures)
{
    OpenWith("AB");
    const QStringList picIds = AddPictures(Id("A"), "xyz");
    CPicClipBlock block;
    for (const QString& picId : picIds)
        block.entries.push_back({Id("A"), picId});
    PictureMimeData data(block, m_library.Path());
    QStringList confirmed;
    MoveSource source([&](const QStringList& moved) { confirmed << moved; });
    source.Offer(picIds, data);
    m_library.Sql("create trigger fail before insert on KV_BLOB when (select NAME from KV_PICINFO where "
                  "PICID = new.BLOB_PERSON_ID) = 'y' begin select raise(abort, 'full'); end");

    EXPECT_EQ(ShelfTransfer::GetDropEffects(data), Qt::CopyAction);
    EXPECT_FALSE(m_transfer.DropOnAlbum(data, {}));
    EXPECT_EQ(m_transfer.DropOnAlbum(data, Id("B")), Id("B"));
    ASSERT_TRUE(WaitUntil([&] { return !confirmed.isEmpty(); }));
    EXPECT_EQ(confirmed, picIds.first(1));
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(Pictures(Id("B")), "x");
}

TEST_F(Transfer, FilesAreLinkedAndRefusedOnesPassedOver)
{
    m_library.AddAlbum({.name = "R", .readOnly = true});
    OpenWith("A");
    const QString gif =
        WriteFile(HomePath("dot.gif"),
                  QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"));
    QList<QUrl> urls;
    for (const QString& path : {WritePhoto(HomePath(QString(60, 'n') + ".jpg")), gif, HomePath("missing.jpg"),
                                WritePhoto(HomePath("sea.png"))})
        urls << QUrl::fromLocalFile(path);
    testkit::Run("touch", {"-d", "2000-01-01 12:00", HomePath("sea.png")});
    QMimeData data;
    data.setUrls(urls);

    EXPECT_FALSE(m_transfer.DropOnAlbum(data, Id("R")));
    EXPECT_TRUE(TakeMessages().contains("the album is read-only"));
    EXPECT_TRUE(m_transfer.DropOnAlbum(data, Id("A")));
    ASSERT_TRUE(WaitUntil([&] { return CountAlbumPictures(m_library.Database(), Id("A")) > 0; }));
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(Pictures(Id("A")), QString(50, 'n') + " sea");
    EXPECT_EQ(Pictures(Id("R")), "");
    EXPECT_EQ(m_library.Sql("select SOURCE, SOURCETYPE, DATECREATED, DATEMODIFIED, unicode(BLOB_FORMAT) from "
                            "KV_PICINFO, KV_BLOB where NAME = 'sea' and PICID = BLOB_PERSON_ID"),
              HomePath("sea.png") + "|1|36526.5|36526.5|9");
}

TEST_F(Transfer, APastedBitmapBecomesAPicture)
{
    m_library.AddAlbum({.name = "R", .readOnly = true});
    OpenWith("A");
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    EXPECT_FALSE(m_transfer.Paste(Id("R")));
    EXPECT_TRUE(TakeMessages().contains("the album is read-only"));
    EXPECT_EQ(m_transfer.Paste(Id("A")), Id("A"));
    EXPECT_EQ(m_library.Sql("select NAME, SOURCETYPE, DATECREATED = DATEMODIFIED, BLOB_IMAGE_ID from "
                            "KV_PICINFO, KV_BLOB"),
              "|3|1|0");

    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(m_transfer.Paste(Id("A")));
}

} // namespace
} // namespace tessaly
