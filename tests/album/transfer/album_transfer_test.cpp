#include "album/transfer/view_drag_drop.h"
#include "album/views/views.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>

namespace tessaly {
namespace {

using namespace testkit;

class Transfer : public OpenAlbum {
protected:
    Transfer() { UseSessionBus(); }

    void Select(const QString& letters) { m_doc.Selection().Select(Ids(letters), Others::Deselect); }

    IncomingPictures Drag(const QString& letters, Qt::KeyboardModifiers modifiers = {})
    {
        Select(letters);
        return IncomingPictures::From(*m_transfer.MakeDragData(Id(letters.back())), modifiers);
    }

    void MakeReadOnly()
    {
        CAlbumRecord album = m_doc.Album();
        album.readOnly = true;
        ASSERT_TRUE(m_doc.WriteAlbumRecord(album));
    }

    AlbumTransfer m_transfer{m_doc};
};

TEST_F(Transfer, CutsAndPastesBeforeTheCurrentPicture)
{
    LoadWith("abcd");
    Select("cd");
    m_transfer.Cut();
    EXPECT_EQ(Order(), "ab");
    Select("b");
    m_transfer.Paste();
    EXPECT_EQ(Order(), "acdb");
    EXPECT_EQ(m_doc.Selection().SelectedIds(), Ids("cd"));
    EXPECT_TRUE(m_doc.LoadPicture(Id('c'), BlobKind::Thumbnail));

    Load("000");
    Select("c");
    m_transfer.Cut();
    EXPECT_EQ(Order(), "cd");
    EXPECT_TRUE(AlbumTransfer::CanPaste());
    m_doc.RemovePictures(Ids("c"), Disposal::Delete);
    EXPECT_FALSE(AlbumTransfer::CanPaste());
}

TEST_F(Transfer, PastesABitmapUnlessThereAreFiles)
{
    LoadWith("");
    const auto paste = [&](const QUrl& url) {
        auto* data = new QMimeData;
        data->setImageData(SolidBitmap({30, 20}, Qt::blue).Image());
        data->setUrls({url});
        QGuiApplication::clipboard()->setMimeData(data);
        m_transfer.Paste();
        return m_doc.GetPicInfo(m_doc.Selection().GetCurrent()).value().sourceType;
    };
    EXPECT_EQ(paste(QUrl::fromLocalFile(WritePhoto(HomePath("a.jpg")))), SourceType::File);
    EXPECT_EQ(paste(QUrl("https://example.org/a.jpg")), SourceType::Clipboard);
    EXPECT_EQ(m_doc.Pictures().Count(), 2);
    EXPECT_EQ(m_doc.LoadPicture(m_doc.Pictures().IdAt(0))->GetDimensions(), QSize(30, 20));
}

TEST_F(Transfer, DraggingWithinTheAlbumReordersAndWithCtrlCopies)
{
    LoadWith("abcd");
    const std::tuple<QString, QChar, QString> drags[]{{"a", 'c', "bcad"}, {"a", 'b', "abcd"},
                                                      {"b", 'b', "abcd"}, {"ab", 'd', "cabd"},
                                                      {"c", 'd', "abdc"}, {"ad", '-', "bcad"}};
    for (const auto& [dragged, target, order] : drags) {
        EXPECT_TRUE(m_transfer.Insert(Drag(dragged), Id(target)));
        EXPECT_EQ(Order(), order);
    }
    m_transfer.Insert(Drag("d", Qt::ControlModifier), Id('b'));
    EXPECT_EQ(Order(), "dbcad");
}

TEST_F(Transfer, AMoveToAnotherLibraryRemovesOnlyWhatArrivedAndKeepsFiles)
{
    const QString photo = WritePhoto(HomePath("f.jpg"));
    m_library.AddLinkedPicture(m_albumId, photo);
    LoadWith("abcd");
    m_library.Sql(QString("update KV_BLOB set BLOB_TOTAL_SIZE = '99999' where BLOB_PERSON_ID = '%1';"
                          "delete from KV_BLOB where BLOB_PERSON_ID = '%2'")
                      .arg(Id('a'), Id('c')));
    const IncomingPictures incoming = Drag("fabc");
    EXPECT_EQ(Order(), "fabcd");

    TestLibrary other(HomePath("other.mdb"));
    CAlbumDoc target;
    ASSERT_TRUE(target.OpenDatabase(other.Path()) && target.LoadAlbum(other.AddAlbum("Other")));
    EXPECT_FALSE(AlbumTransfer(target).Insert(incoming, {}));
    EXPECT_TRUE(TakeMessages().startsWith("Some pictures could not be moved. Please try again."));
    EXPECT_EQ(other.Sql("select NAME from KV_ALBUMPICS join KV_PICINFO using (PICID) order by ORDERINDEX"),
              "f\nb");

    ASSERT_TRUE(WaitUntil([&] { return m_doc.Pictures().Count() < 5; }));
    EXPECT_EQ(Order(), "acd");
    EXPECT_EQ(m_library.Sql("select count(*) from KV_PICINFO"), "3");
    EXPECT_TRUE(QFile::exists(photo));
}

TEST_F(Transfer, AMoveThatFailsForManyPicturesStillSaysWhy)
{
    LoadWith("abcdefghij");
    m_library.Sql("update KV_BLOB set BLOB_TOTAL_SIZE = '99999'");
    const IncomingPictures incoming = Drag("abcdefghij");
    TestLibrary other(HomePath("other.mdb"));
    CAlbumDoc target;
    ASSERT_TRUE(target.OpenDatabase(other.Path()) && target.LoadAlbum(other.AddAlbum("Other")));
    EXPECT_FALSE(AlbumTransfer(target).Insert(incoming, {}));
    const QStringList shown = TakeMessages().split("\n\n");
    ASSERT_EQ(shown.size(), 2) << shown.join("|").toStdString();
    EXPECT_EQ(shown[0], "Some pictures could not be moved. Please try again.");
    EXPECT_FALSE(shown[1].contains("more")) << shown[1].toStdString();
}

TEST_F(Transfer, NothingMovesIntoAnAlbumThatHasBeenDeleted)
{
    LoadWith("ab");
    CAlbumDoc target;
    ASSERT_TRUE(target.OpenDatabase(m_library.Path()) && target.LoadAlbum(m_library.AddAlbum("Gone")));
    m_library.Sql("delete from KV_ALBUMS where ALBUMNAME = 'Gone'");

    EXPECT_FALSE(AlbumTransfer(target).Insert(Drag("ab"), {}));
    EXPECT_TRUE(TakeMessages().startsWith("Some pictures could not be moved. Please try again."));
    EXPECT_EQ(m_library.Sql("select count(*) from KV_PICINFO"), "2");
}

TEST_F(Transfer, CuttingGoesOnPastAPictureThatAnotherProgramHasRemoved)
{
    LoadWith("abcd");
    m_doc.Selection().SelectAll();
    m_doc.Selection().Deselect(Id('d'));
    m_library.Sql(QString("delete from KV_ALBUMPICS where PICID = '%1'").arg(Id('b')));
    m_transfer.Cut();
    EXPECT_EQ(Order(), "d");
    Load("000");
    EXPECT_EQ(Order(), "ac");
}

TEST_F(Transfer, AReadOnlyAlbumGivesOnlyCopiesAndTakesNothing)
{
    LoadWith("ab");
    MakeReadOnly();
    EXPECT_FALSE(Drag("a").move);
    m_transfer.Cut();
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    m_transfer.Copy();
    m_transfer.Paste();
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    EXPECT_EQ(Order(), "ab");
}

TEST_F(Transfer, APictureThatAnotherProgramIsWritingCannotBeDragged)
{
    LoadWith("ab");
    m_doc.PicChanged(Id('a'), {.picture = 1}, CAlbumDoc::IfMissing::Ignore);
    Select("a");
    EXPECT_FALSE(m_transfer.MakeDragData(Id('b')));
}

class ViewDrops : public Transfer {
protected:
    ViewDrops()
    {
        m_view.resize(800, 600);
        m_view.show();
        ViewDragDrop::Install(m_view, m_transfer);
    }

    /// Of a source that would like to move.
    template <typename Event>
    Qt::DropAction Send(const QMimeData& data, QPoint point)
    {
        Event event(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(&m_view, &event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    void DropOn(const QMimeData& data, QPoint point)
    {
        EXPECT_EQ(Send<QDragEnterEvent>(data, point), Qt::CopyAction);
        EXPECT_EQ(Send<QDropEvent>(data, point), Qt::CopyAction);
    }

    CAlbumView m_view{m_doc};
};

TEST_F(ViewDrops, FilesAreNeverMovedAndPicturesLandUnderTheMouse)
{
    LoadWith("");
    const auto keys = [&] { return m_library.Sql("select ORDERINDEX from KV_ALBUMPICS order by 1"); };
    const auto photo = [](const char* name) { return QUrl::fromLocalFile(WritePhoto(HomePath(name))); };
    QMimeData files;
    files.setUrls({photo("a.jpg"), photo("b.jpg"), photo("c.jpg")});
    DropOn(files, {400, 300});
    ASSERT_TRUE(WaitUntil([&] { return m_doc.Pictures().Count() == 3; }));
    EXPECT_EQ(keys(), "bbbbb\nbbbbc\nbbbbd");

    Select("c");
    DropOn(*m_transfer.MakeDragData(Id('c')), m_view.GetCellRect(Id('b')).center());
    ASSERT_TRUE(WaitUntil([&] { return Order() == "acb"; }));
    EXPECT_EQ(keys(), "bbbbb\nbbbbbl\nbbbbc");

    EXPECT_EQ(Send<QDragEnterEvent>(QMimeData(), {400, 300}), Qt::IgnoreAction);
    MakeReadOnly();
    EXPECT_EQ(Send<QDragEnterEvent>(files, {400, 300}), Qt::IgnoreAction);
}

TEST_F(ViewDrops, RestingAtAnEdgeTurnsThePages)
{
    LoadWith("abcde");
    const auto data = m_transfer.MakeDragData(Id('a'));
    Send<QDragEnterEvent>(*data, {795, 300});
    EXPECT_TRUE(WaitUntil([&] { return m_view.StatusText() == "Picture 5 of 5"; }));
    Send<QDragMoveEvent>(*data, {5, 300});
    EXPECT_TRUE(WaitUntil([&] { return m_view.StatusText() == "Pictures 1 to 4 of 5"; }));
}

} // namespace
} // namespace tessaly
