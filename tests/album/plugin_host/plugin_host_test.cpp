#include "album/plugin_host/album_enumerators.h"
#include "album/plugin_host/album_item.h"
#include "album/plugin_host/plugin_album.h"
#include "album/plugin_host/run_sites.h"
#include "platform/modules/error_info.h"
#include "shared/database/kv_pic_set.h"
#include "shared/picture/crc32.h"
#include "shared/plugin/pi_picture.h"
#include "tests/album/fixture/notification_recorder.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/sample_plugin/sample_plugin.h"

#include <QTimer>

#include <algorithm>
#include <span>

namespace tessaly {
namespace {

using namespace testkit;
using namespace std::chrono_literals;
using Storage = IPlugInAlbum::Storage;
using FileChoice = IPlugInAlbum::FileChoice;

class PlugInHost : public OpenAlbum {
protected:
    PIAlbumItemPtr Item(QChar name)
    {
        const auto items = m_host->EnumItems().value;
        items->Skip(m_doc.Pictures().IndexOf(Id(name)));
        return items->Next().value.at(0);
    }

    /// The names of the next items, and "." when the end came first.
    static QString Next(IEnumAlbumItems& items, int count)
    {
        const auto next = items.Next(count);
        QString names;
        for (const PIAlbumItemPtr& item : next.value)
            names += item->GetName().value;
        return next.result == S_OK ? names : names + (next ? '.' : '!');
    }

    Result Remove(IPIAlbumItem& item, FileChoice& choice)
    {
        return m_host->RemovePicture(item, IPlugInAlbum::Removal::Final, IPlugInAlbum::Notify::No, choice);
    }

    void MakeReadOnly()
    {
        CAlbumRecord record = m_doc.Album();
        record.readOnly = true;
        ASSERT_TRUE(m_doc.WriteAlbumRecord(record));
    }

    QImage Stored(QChar name, BlobKind kind = BlobKind::Picture) const
    {
        CPicture picture = m_doc.LoadPicture(Id(name), kind).value_or(CPicture());
        picture.Decompress();
        return picture.ToImage();
    }

    std::unique_ptr<IPlugInAlbum> m_host = std::make_unique<CPlugInAlbum>(m_doc, nullptr);
    FileChoice m_keep = FileChoice::Keep;
};

TEST_F(PlugInHost, EnumeratesAllOrTheSelected)
{
    LoadWith("ABCDE");
    const auto all = m_host->EnumItems().value;
    EXPECT_EQ(all->Skip(1), S_OK);
    const auto clone = all->Clone().value;
    EXPECT_EQ(Next(*all, 2), "BC");
    EXPECT_EQ(Next(*all, 3), "DE.");
    EXPECT_EQ(Next(*all, 1), ".");
    EXPECT_EQ(all->GetCount().value, 5);
    EXPECT_EQ(Next(*clone, 1), "B");
    EXPECT_EQ(clone->Skip(5), S_FALSE);

    m_doc.Selection().Select(Ids("DB"), Others::Deselect);
    const auto selected = m_host->EnumSelectedItems().value;
    EXPECT_EQ(selected->GetCount().value, 2);
    EXPECT_EQ(Next(*selected, 1), "B");
    m_doc.Selection().Select(Id('E'), Others::Keep);
    EXPECT_EQ(Next(*selected, 3), "DE.");
}

TEST_F(PlugInHost, ItemsAndEnumeratorsOutliveTheirPicturesAndTheRun)
{
    LoadWith("ABCD");
    const auto items = m_host->EnumItems().value;
    const PIAlbumItemPtr first = items->Next().value.at(0);
    ASSERT_EQ(Remove(*first, m_keep), S_OK);
    EXPECT_EQ(first->GetName().result, E_PI_NODOCUMENT);
    EXPECT_EQ(Remove(*first, m_keep), E_PI_NODOCUMENT);
    EXPECT_EQ(Next(*items, 1), "B");

    ASSERT_EQ(Remove(*Item('C'), m_keep), S_OK);
    EXPECT_EQ(items->Next().result, E_PI_NOTINALBUM);
    items->Reset();
    EXPECT_EQ(Next(*items, 2), "BD");

    const PIAlbumItemPtr kept = Item('B');
    m_host.reset();
    EXPECT_EQ(kept->GetName().result, E_PI_NODOCUMENT);
    EXPECT_EQ(items->Reset(), E_PI_NODOCUMENT);
}

TEST_F(PlugInHost, ALongWalkSeesLaterChanges)
{
    CPicture link;
    link.SetLinkedFile({.path = "/photos/a.jpg", .serial = 7});
    m_library.Fill(m_albumId, 100, link);
    LoadWith("S");
    const auto items = m_host->EnumItems().value->Next(101).value;
    for (const PIAlbumItemPtr& item : std::span(items).first(std::min<std::size_t>(items.size(), 100))) {
        EXPECT_EQ(item->GetName().value, m_doc.GetPicInfo(item->GetID().value)->name);
        EXPECT_EQ(item->GetStorage().value.path, "/photos/a.jpg");
        EXPECT_EQ(item->GetStorage().value.volumeSerial, 7u);
    }
    EXPECT_EQ(items.back()->GetStorage().result, E_PI_NOTLINKED);
    EXPECT_EQ(items.back()->GetSoundFile().result, S_FALSE);

    const PIPicturePtr picture = CPIPicture::Create(JpegPicture({8, 8}));
    ASSERT_EQ(m_host->UpdatePicture(*items[5], PIUpdate::Picture | PIUpdate::Name, picture.get(), {"New"}),
              S_OK);
    EXPECT_EQ(items[5]->GetName().value, "New");
    EXPECT_EQ(items[5]->GetStorage().result, E_PI_NOTLINKED);
    EXPECT_EQ(items[5]->GetPicture(IPIAlbumItem::Kind::Thumbnail).result, E_FAIL);
}

TEST_F(PlugInHost, EveryMemberOfARunReadsTheCallsThatWait)
{
    LoadWith("AB");
    const auto hosted = std::make_shared<HostedAlbum>(m_doc);
    const auto item = std::make_shared<CPIAlbumItem>(hosted, Id('A'));
    const auto items = std::make_shared<CEnumAlbumItems>(hosted, CEnumAlbumItems::Cover::All);
    const PIPicturePtr picture = CPIPicture::Create(JpegPicture({8, 8}));
    using Host = CPlugInAlbum;
    const std::pair<const char*, std::function<void(Host&)>> members[] = {
        {"RefreshItem", [&](Host& host) { host.RefreshItem(*item, IPlugInAlbum::Select::Only); }},
        {"SelectItem", [&](Host& host) { host.SelectItem(*item); }},
        {"UpdatePicture", [&](Host& host) { host.UpdatePicture(*item, PIUpdate::Name, nullptr, {"New"}); }},
        {"AlbumChanged", [](Host& host) { host.AlbumChanged(IPlugInAlbum::Notify::No); }},
        {"IsReadOnly", [](Host& host) { host.IsReadOnly(); }},
        {"CanModify", [](Host& host) { host.CanModify(); }},
        {"GetPictureName", [](Host& host) { host.GetPictureName(); }},
        {"Next", [&](Host&) { items->Next(1); }},
        {"Skip", [&](Host&) { items->Skip(1); }},
        {"GetCount", [&](Host&) { items->GetCount(); }},
        {"GetName", [&](Host&) { item->GetName(); }},
        {"GetStorage", [&](Host&) { item->GetStorage(); }},
        {"GetPicture", [&](Host&) { item->GetPicture(IPIAlbumItem::Kind::Thumbnail); }},
        {"SetPicture", [&](Host&) { item->SetPicture(*picture); }},
    };
    for (const auto& [name, call] : members) {
        CPlugInAlbum host(m_doc, nullptr, Id('B'));
        hosted->waitingCalls = {};
        bool read = false;
        QMetaObject::invokeMethod(
            qApp, [&read] { read = true; }, Qt::QueuedConnection);
        call(host);
        EXPECT_TRUE(read) << name;
        QCoreApplication::processEvents();
    }
}

TEST_F(PlugInHost, AddsFilesAndPicturesWithTheirDatesAndThumbnails)
{
    LoadWith("Z");
    const QDateTime written({1998, 5, 6}, {7, 8, 9});
    const QString path = WritePhoto(HomePath("a.jpg"), {400, 200});
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::ReadWrite) && file.setFileTime(written, QFile::FileModificationTime));

    const auto linked = m_host->AddPictureFile(path, Storage::Link, {"L"}, {.before = Item('Z')}).value;
    const auto stored =
        m_host->AddPictureFile(path, Storage::Database, {"S"}, {.storeThumbnail = false}).value;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const auto drawn =
        m_host->AddPicture(*CPIPicture::Create(CPicture(PhotoBitmap({400, 200}))), {"P"}).value;
    ASSERT_EQ(Order(), "LZSP");
    EXPECT_EQ(linked->GetStorage().value.path, path);
    EXPECT_EQ(linked->GetDate().value, written);
    EXPECT_EQ(stored->GetPicture().value->SaveToMemory().value.bytes, ReadFile(path));
    EXPECT_GE(drawn->GetDate().value, before);

    const QString text = WriteFile(HomePath("text.jpg"), "text");
    EXPECT_EQ(m_host->AddPictureFile(text, Storage::Link, {}).result, E_FAIL);
    EXPECT_EQ(m_host->AddPictureFile(text, Storage::Database, {}).result, E_FAIL);
    EXPECT_EQ(m_host->AddPicture(*CPIPicture::Create(), {}).result, E_FAIL);

    m_host.reset();
    EXPECT_EQ(Order(), "LZSP");
    EXPECT_EQ(Stored('L', BlobKind::Thumbnail).size(), QSize(200, 100));
    EXPECT_EQ(Stored('P', BlobKind::Thumbnail).size(), QSize(200, 100));
    EXPECT_TRUE(Stored('S', BlobKind::Thumbnail).isNull());
}

TEST_F(PlugInHost, AChangeIsWholeOrNotAtAll)
{
    LoadWith("A");
    const PIPicturePtr blue = CPIPicture::Create(JpegPicture({64, 48}, Qt::blue));
    const PIUpdateMask mask = PIUpdate::Picture | PIUpdate::Description;
    const PIPictureInfo info{.name = "ignored", .description = "Blue"};
    EXPECT_EQ(m_host->UpdatePicture(*Item('A'), mask, CPIPicture::Create().get(), info), E_FAIL);

    m_library.Sql("create trigger a before update on KV_PICINFO begin select raise(abort, 'no'); end;"
                  "create trigger b before insert on KV_PICINFO begin select raise(abort, 'no'); end");
    EXPECT_EQ(m_host->UpdatePicture(*Item('A'), mask, blue.get(), info), E_FAIL);
    EXPECT_TRUE(ColorsMatch(Stored('A').pixelColor(1, 1), Qt::red, 8));

    m_library.Sql("drop trigger a; drop trigger b");
    EXPECT_EQ(m_host->UpdatePicture(*Item('A'), mask, blue.get(), info), S_OK);
    EXPECT_TRUE(ColorsMatch(Stored('A').pixelColor(1, 1), Qt::blue, 8));
    EXPECT_TRUE(ColorsMatch(Stored('A', BlobKind::Thumbnail).pixelColor(1, 1), Qt::blue, 8));
    EXPECT_EQ(m_library.Sql("select NAME, DESCRIPTION from KV_PICINFO"), "A|Blue");
}

TEST_F(PlugInHost, AnUpdatedLinkGetsANewThumbnail)
{
    LoadWith("");
    const QString path = WritePhoto(HomePath("a.jpg"), {400, 200});
    const auto item = m_host->AddPictureFile(path, Storage::Link, {"A"}).value;
    const auto thumbnailSize = [&] {
        return item->GetPicture(IPIAlbumItem::Kind::Thumbnail).value->GetSize().value;
    };
    ASSERT_EQ(thumbnailSize(), QSize(200, 100));

    WritePhoto(path, {400, 100});
    const PIPictureInfo info{.dateModified = QDateTime::currentDateTime()};
    EXPECT_EQ(m_host->UpdatePicture(*item, PIUpdate::DateModified, nullptr, info), S_OK);
    EXPECT_EQ(thumbnailSize(), QSize(200, 50));
}

// A linked file is read no larger than its thumbnail needs: a tiled picture from its smaller sizes alone.
TEST_F(PlugInHost, MakesTheThumbnailOfALinkedFileFromASmallSize)
{
    LoadWith("");
    const QString path = WriteTiledPictureDamagedAtFullSize(HomePath("damaged.fpx"));
    const auto item = m_host->AddPictureFile(path, Storage::Link, {"F"}).value;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetPicture(IPIAlbumItem::Kind::Thumbnail).value->GetSize().value, QSize(143, 143));
    EXPECT_EQ(m_host->AddPictureFile(path, Storage::Database, {"S"}).result, E_FAIL);
}

TEST_F(PlugInHost, RemovalAsksOnceAndDeletesFilesOnlyWhenTold)
{
    const QString kept = WritePhoto(HomePath("K.jpg"));
    const QString deleted = WritePhoto(HomePath("D.jpg"));
    m_library.AddLinkedPicture(m_albumId, kept);
    m_library.AddLinkedPicture(m_albumId, deleted);
    LoadWith("A");

    const QString question = "Are you sure you want to delete this picture from the database?";
    FileChoice choice = FileChoice::Ask;
    ExpectMessageBox(question, QMessageBox::No);
    EXPECT_EQ(Remove(*Item('A'), choice), E_ABORT);
    ExpectMessageBox(question, QMessageBox::Yes);
    EXPECT_EQ(Remove(*Item('A'), choice), S_OK);
    EXPECT_EQ(Remove(*Item('K'), choice), S_OK);
    choice = FileChoice::Delete;
    EXPECT_EQ(Remove(*Item('D'), choice), S_OK);
    EXPECT_EQ(Order(), "");
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_FALSE(QFile::exists(deleted));
}

TEST_F(PlugInHost, TheLibraryHearsOfAMoveToDeletedPicturesOnlyWhenAsked)
{
    NotificationRecorder library;
    m_doc.SetController(library.BusName());
    LoadWith("ABCDE");
    const QString movedId = Id('B');
    const auto move = [&](QChar name, IPlugInAlbum::Notify notify) {
        return m_host->RemovePicture(*Item(name), IPlugInAlbum::Removal::ToDeletedAlbum, notify, m_keep);
    };
    EXPECT_EQ(move('A', IPlugInAlbum::Notify::No), S_OK);
    EXPECT_EQ(move('B', IPlugInAlbum::Notify::Yes), S_OK);
    EXPECT_EQ(
        m_host->RemovePicture(*Item('C'), IPlugInAlbum::Removal::Final, IPlugInAlbum::Notify::Yes, m_keep),
        S_OK);
    EXPECT_EQ(library.All(), QStringList{"0|" + movedId + "||0|0"});

    // However many there are, the album's own removals are told as one.
    EXPECT_EQ(m_doc.RemovePictures(Ids("D"), Disposal::MoveToDeleted), 1);
    EXPECT_EQ(m_doc.RemovePictures(Ids("E"), Disposal::Delete), 1);
    EXPECT_EQ(library.All(), QStringList{"1|||0|0"});
}

TEST_F(PlugInHost, AReadOnlyAlbumRefusesChangesAndSaysWhy)
{
    LoadWith("A");
    MakeReadOnly();
    const PIPicturePtr picture = CPIPicture::Create(JpegPicture({8, 8}));
    const PIAlbumItemPtr item = Item('A');
    EXPECT_EQ(m_host->IsReadOnly(), S_OK);
    EXPECT_EQ(item->SetPicture(*picture), E_ACCESSDENIED);
    EXPECT_EQ(Remove(*item, m_keep), E_ACCESSDENIED);
    EXPECT_EQ(m_host->AddPicture(*picture, {}).result, E_ACCESSDENIED);
    EXPECT_EQ(modules::TakeErrorInfo().value().description, kReadOnlyMessage);
    const QString name = item->GetName().value;
    EXPECT_EQ(m_host->UpdatePicture(*item, PIUpdate::Picture | PIUpdate::Name, picture.get(), {"Changed"}),
              E_ACCESSDENIED);
    EXPECT_EQ(modules::TakeErrorInfo().value().description, kReadOnlyMessage);
    EXPECT_EQ(m_doc.GetPicInfo(Id('A'))->name, name);

    const QString plugIn = RegisterSamplePlugIn();
    EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, plugIn), E_ALBUM_READONLY);
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    EXPECT_EQ(RunQueuedPlugIn(m_doc, nullptr, plugIn, {}), E_ALBUM_READONLY);
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    // A plug-in that passes over the refusals: the user hears of them once.
    WritePhoto(HomePath("card/one.png"));
    WritePhoto(HomePath("card/two.png"));
    EXPECT_EQ(RunQueuedPlugIn(m_doc, nullptr, plugIn, {{"Folder", HomePath("card")}, {"Careless", true}}),
              S_OK);
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
    EXPECT_EQ(m_doc.Pictures().Count(), 1);
    EXPECT_EQ(RunPicturePlugIn(m_doc, nullptr, plugIn, Id('A')), E_ACCESSDENIED);
    EXPECT_EQ(TakeMessages(), kReadOnlyMessage);
}

TEST_F(PlugInHost, ARefusalIsToldOnceHoweverThePlugInEnds)
{
    LoadWith("A");
    MakeReadOnly();
    const QString plugIn = RegisterSamplePlugIn();
    // Each run passes over a refusal and then makes a call that succeeds, which clears what the refusal left.
    WriteFile(HomePath("careless"), "");
    WritePhoto(HomePath("card/one.png"));
    const std::pair<const char*, std::function<Result()>> runs[]{
        {"album, failing", [&] { return RunAlbumPlugIn(m_doc, nullptr, plugIn); }},
        {"picture, unchanged", [&] { return RunPicturePlugIn(m_doc, nullptr, plugIn, Id('A')); }},
        {"source", [&] { return RunPictureSourcePlugIn(m_doc, nullptr, plugIn); }},
        {"queued",
         [&] {
             return RunQueuedPlugIn(m_doc, nullptr, plugIn,
                                    {{"Folder", HomePath("card")}, {"Careless", true}});
         }},
    };
    for (const auto& [kind, run] : runs) {
        run();
        EXPECT_EQ(TakeMessages(), kReadOnlyMessage) << kind;
    }
    EXPECT_EQ(m_doc.Pictures().Count(), 1);
}

TEST_F(PlugInHost, OnlyAYesKeepsWhatTheUserTyped)
{
    const std::pair<const char*, Result> answers[] = {
        {"yes", S_OK}, {"yesToAll", S_ALBUM_YESTOALL}, {"no", S_FALSE}, {"noToAll", E_ABORT}};
    for (const auto& [button, expected] : answers) {
        ExpectDialog([name = button](QDialog& dialog) {
            Child<QPushButton>(dialog, "toggleFields").click();
            Child<QLineEdit>(dialog, "name").setText("Typed");
            Child<QPushButton>(dialog, name).click();
        });
        PIDetails details{.name = "Proposed"};
        EXPECT_EQ(m_host->AskPictureInfo({.source = "a.jpg"}, details), expected);
        const bool yes = expected == S_OK || expected == S_ALBUM_YESTOALL;
        EXPECT_EQ(details.name, yes ? "Typed" : "Proposed");
        EXPECT_EQ(details.shown, yes);
    }
}

TEST_F(PlugInHost, AnAlbumPlugInWorksOnItsOwnThreadsAndPassesTheirErrorsOn)
{
    LoadWith("AB");
    const QString plugIn = RegisterSamplePlugIn();
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, plugIn), E_FAIL);
    EXPECT_THAT(TakeMessages().toStdString(),
                testing::HasSubstr(("Error writing image file " + HomePath("out/A.png")).toStdString()));

    QDir::home().mkdir("out");
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, plugIn), S_OK);
    EXPECT_TRUE(PixelsMatch(QImage(HomePath("out/B.png")), Stored('B')));
}

TEST_F(PlugInHost, APicturePlugInsChangeIsStored)
{
    const QImage photo = PhotoBitmap({64, 48}).Image();
    for (const char* name : {"M.png", "K.png"})
        m_library.AddLinkedPicture(m_albumId, WritePhoto(HomePath(name)));
    LoadWith("");
    const QString plugIn = RegisterSamplePlugIn();
    EXPECT_EQ(RunPicturePlugIn(m_doc, nullptr, plugIn, Id('M')), S_OK);
    EXPECT_TRUE(PixelsMatch(QImage(HomePath("M.png")), photo.mirrored(true, false)));
    EXPECT_EQ(RunPicturePlugIn(m_doc, nullptr, plugIn, Id('K')), S_FALSE);
    EXPECT_TRUE(PixelsMatch(QImage(HomePath("K.png")), photo));
}

TEST_F(PlugInHost, APictureSourceRunsAloneAndEndsWithAllThumbnails)
{
    LoadWith("");
    const QString plugIn = RegisterSamplePlugIn();
    EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, plugIn), E_ABORT);
    for (int number = 0; number < 60; ++number)
        WritePhoto(HomePath(QString("card/%1.jpg").arg(number)));
    {
        const CAlbumDoc::BusyScope scanning(m_doc);
        EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, plugIn), E_ALBUM_BUSY);
        EXPECT_EQ(RunQueuedPlugIn(m_doc, nullptr, plugIn, {}), E_ALBUM_BUSY);
        EXPECT_TRUE(m_doc.IsBusy());
    }
    EXPECT_EQ(RunPictureSourcePlugIn(m_doc, nullptr, plugIn), S_OK);
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_FALSE(m_doc.IsBusy());
    EXPECT_EQ(m_library.Sql("select count(distinct BLOB_PERSON_ID) from KV_BLOB where BLOB_IMAGE_ID = '2'"),
              "60");
}

// Another program has saved a picture, and the album tries to refresh it until the new data is there. A run
// that dispatches events meanwhile, itself or through its calls to the album, holds the refresh back.
TEST_F(PlugInHost, APictureChangedByAnotherProgramIsRefreshedOnlyOnceARunIsOver)
{
    LoadWith("A");
    const QString plugIn = RegisterSamplePlugIn();
    QDir::home().mkdir("out");
    const QString picId = Id('A');
    QStringList refreshed;
    QObject::connect(&m_doc, &CAlbumDoc::PictureChanged, &m_doc,
                     [&] { refreshed << (m_doc.IsBusy() ? "during the run" : "after it"); });

    for (const QString mode : {"pump", "linger"}) {
        SCOPED_TRACE(mode.toStdString());
        refreshed.clear();
        const CPicture saved = JpegPicture({20, 10}, mode == "pump" ? Qt::red : Qt::green);
        m_doc.PicChanged(picId, {.picture = Crc32(saved.Data())}, CAlbumDoc::IfMissing::Ignore);
        QCoreApplication::processEvents(); // the first try, before the data is there
        ASSERT_TRUE(m_doc.IsRefreshPending(picId));
        CKVPicSet(m_library.Database()).WritePrepared(picId, BlobKind::Picture, saved);

        // The run lasts until the next try is due: a timer that is due later fires after that one.
        WriteFile(HomePath(mode), {});
        QTimer stop;
        stop.setSingleShot(true);
        stop.callOnTimeout([&] { QFile::remove(HomePath(mode)); });
        stop.start(1s);
        EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, plugIn), S_OK);
        EXPECT_TRUE(WaitUntil([&] { return !m_doc.IsRefreshPending(picId); }));
        EXPECT_EQ(refreshed, QStringList("after it"));
    }
}

// However long a run holds a refresh back, the refresh still has its tries once the run is over.
TEST_F(PlugInHost, ARefreshHeldBackByALongRunIsTriedUntilTheDataIsThere)
{
    LoadWith("A");
    const QString plugIn = RegisterSamplePlugIn();
    QDir::home().mkdir("out");
    const QString picId = Id('A');
    const CPicture saved = JpegPicture({20, 10}, Qt::red);
    m_doc.PicChanged(picId, {.picture = Crc32(saved.Data())}, CAlbumDoc::IfMissing::Ignore);
    QCoreApplication::processEvents(); // the first try, before the data is there
    ASSERT_TRUE(m_doc.IsRefreshPending(picId));

    // Longer than the ten seconds that a refresh is tried for.
    WriteFile(HomePath("linger"), {});
    QTimer stop;
    stop.setSingleShot(true);
    stop.callOnTimeout([&] { QFile::remove(HomePath("linger")); });
    stop.start(11s);
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, plugIn), S_OK);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_doc.IsRefreshPending(picId));

    bool refreshed = false;
    QObject::connect(&m_doc, &CAlbumDoc::PictureChanged, &m_doc, [&] { refreshed = true; });
    CKVPicSet(m_library.Database()).WritePrepared(picId, BlobKind::Picture, saved);
    EXPECT_TRUE(WaitUntil([&] { return refreshed; }));
    EXPECT_FALSE(m_doc.IsRefreshPending(picId));
}

} // namespace
} // namespace tessaly
