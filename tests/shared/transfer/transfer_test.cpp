#include "platform/base/atomic_file.h"
#include "shared/support/unique_files.h"
#include "shared/transfer/incoming_pictures.h"
#include "shared/transfer/picture_files.h"
#include "shared/transfer/picture_mime_data.h"
#include "shared/transfer/picture_pipeline.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {
namespace {

using namespace testkit;
using namespace std::chrono_literals;

const QByteArray kOneEntry = QByteArray::fromHex("3c000000 02c0 0000 01000000 ffffffff"
                                                 "6100 6200 0000 0000 0000 0000 0000 0000 0000 0000 0000"
                                                 "3000 3100 3200 3300 3400 3500 3600 3700 3800 3900 0000");

TEST(ClipBlock, HasItsLayoutAndCutsLongIds)
{
    EXPECT_EQ((CPicClipBlock{.entries = {{"ab", "0123456789xy"}}}.ToBytes()), kOneEntry);
    EXPECT_EQ(CPicClipBlock::FromBytes(kOneEntry, ClipFormat::Picture),
              (CPicClipBlock{.entries = {{"ab", "0123456789"}}}));
}

TEST(ClipBlock, RefusesMalformedBlocks)
{
    const auto with = [](int offset, const char* hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        return QByteArray(kOneEntry).replace(offset, bytes.size(), bytes);
    };
    const std::map<std::string, QByteArray> blocks{
        {"no header", kOneEntry.left(15)},
        {"cut short", kOneEntry.chopped(1)},
        {"another format", with(4, "01c0")},
        {"count beyond the size", with(8, "02000000")},
        {"count whose size wraps to the right one", with(8, "01000040")},
        {"no entries", with(0, "10000000 02c0 0000 00000000")},
        {"index beyond the count", with(12, "01000000")},
        {"no terminator", with(58, "4100")}};
    for (const auto& [fault, bytes] : blocks)
        EXPECT_FALSE(CPicClipBlock::FromBytes(bytes, ClipFormat::Picture)) << fault;
}

TEST(Clipboard, LosesDeletedPicturesOfItsOwnDatabase)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const TestLibrary library;
    clipboard.setMimeData(
        new PictureMimeData({.entries = {{"x", "a"}, {"x", "b"}}, .current = 0}, library.Path()));

    RemovePicFromClipboard(HomePath("other.mdb"), {"b"});
    RemovePicFromClipboard(library.Path(), {"a"});
    EXPECT_EQ(CPicClipBlock::From(*clipboard.mimeData(), ClipFormat::Picture),
              (CPicClipBlock{.entries = {{}, {"x", "b"}}}));

    RemovePicFromClipboard(library.Path(), {"b"});
    EXPECT_FALSE(clipboard.mimeData() && OffersPictures(*clipboard.mimeData()));
}

TEST(PictureMimeData, GivesOtherProgramsPixelsAndFiles)
{
    TestLibrary library;
    const QString album = library.AddAlbum("Trip");
    const QString photo = WritePhoto(HomePath("photo.png"));
    const CPicture jpeg = JpegPicture({20, 10});
    const QString stored = library.AddPicture(album, jpeg, {.name = "../Beach"});
    const PictureMimeData data(
        {.entries = {{album, stored}, {album, library.AddLinkedPicture(album, photo)}}, .current = 1},
        library.Path());

    EXPECT_TRUE(PixelsMatch(data.imageData().value<QImage>(), QImage(photo)));
    const QList<QUrl> urls = data.urls();
    ASSERT_EQ(urls.size(), 2);
    EXPECT_EQ(urls[0].fileName(), "..-Beach.jpg");
    EXPECT_EQ(ReadFile(urls[0].toLocalFile()), jpeg.Data());
    EXPECT_EQ(data.data("text/uri-list"), urls[0].toEncoded() + "\r\nfile://" + photo.toUtf8() + "\r\n");
}

TEST(MoveSource, HonoursOnlyWhatItOfferedAndOnlyOnce)
{
    UseSessionBus();
    QStringList moved;
    MoveSource source([&](const QStringList& picIds) { moved << picIds; });
    QMimeData data;
    source.Offer({"a", "b", "c"}, data);
    const MoveTicket ticket = MoveTicket::From(data).value();

    MoveTicket{ticket.busName, "guessed"}.Confirm({"c"});
    ticket.Confirm({"a", "z"});
    ticket.Confirm({"a", "b"});
    ASSERT_TRUE(WaitUntil([&] { return moved.contains("b"); }));
    EXPECT_EQ(moved, (QStringList{"a", "b"}));
}

TEST(PicturePipeline, KeepsTheOrderAndWorksOnlyABoundedWayAhead)
{
    std::atomic<int> started = 0;
    PicturePipeline pipeline;
    for (int job = 0; job < 20; ++job) {
        const auto work = [&, job] {
            ++started;
            if (job == 3)
                throw Error("Broken.");
            return std::optional(PreparedPicture{.info = {.name = QString::number(job % 10)}});
        };
        pipeline.Add(work, qint64{200} << 20);
    }

    QString order;
    for (int taken = 0; !pipeline.IsEmpty();) {
        EXPECT_LE(started, taken + 2);
        for (const auto& outcome : pipeline.Take(10ms)) {
            order += outcome.picture ? outcome.picture->info.name : outcome.messages.at(0).text;
            ++taken;
        }
    }
    EXPECT_EQ(order, "012Broken.4567890123456789");
}

// A picture that is linked needs no more than its thumbnail, and a thumbnail no more than a small size.
TEST(PictureFiles, MakeTheThumbnailOfALinkedFileFromASmallSize)
{
    const QString path = WriteTiledPictureDamagedAtFullSize(HomePath("damaged.fpx"));
    ASSERT_FALSE(CPicture().LoadFile(path, ReportErrors::No));
    ASSERT_TRUE(CPicture().LoadFile(path, ReportErrors::No, {.fitInside = kThumbnailSize}));

    const auto linked = PreparePictureFile(path, {.storeCopy = false, .storeThumbnail = true});
    ASSERT_TRUE(linked) << qPrintable(TakeMessages());
    EXPECT_EQ(linked->picture.GetLinkedFile()->path, path);
    EXPECT_EQ(linked->thumbnail.GetDimensions(), QSize(143, 143));
    // A stored copy is the whole picture, which can't be read.
    EXPECT_FALSE(PreparePictureFile(path, {.storeCopy = true, .storeThumbnail = true}));
    EXPECT_THAT(TakeMessages().toStdString(),
                testing::StartsWith("Error reading image file " + path.toStdString()));
}

TEST(UniqueFiles, NeverReplaceAFileOrLeaveTheirFolder)
{
    const QString folder = CreateAlbumFolder("a/b", HomePath()).path;
    ASSERT_EQ(folder, HomePath("a-b/"));
    EXPECT_EQ(CreateAlbumFolder("a/b", HomePath()).path, folder);
    EXPECT_EQ(CreateAlbumFolder("", HomePath()).path, HomePath("Pictures/"));

    for (const char* name : {"..-x.jpg", "..-x (2).jpg", "..-x (3).jpg"})
        EXPECT_EQ(CreateUniqueFile(folder, "../x.jpg").path, folder + name);
    const QString longName = QString(200, u'é') + ".jpg";
    EXPECT_TRUE(CreateUniqueFile(folder, longName).path.endsWith("é.jpg"));
    EXPECT_TRUE(CreateUniqueFile(folder, longName).path.endsWith("é (2).jpg"));
    // The new file is there to be written over, by one beside it whose name is longer still.
    const QString longest = CreateUniqueFile(folder, longName).path;
    EXPECT_NO_THROW(WriteFileAtomically(longest, "photo"));
    EXPECT_EQ(ReadFile(longest), "photo");

    const QString taken = WriteFile(folder + "Picture 5.jpg", "mine");
    int counter = 5;
    EXPECT_EQ(CreateNumberedFile(folder, "jpg", counter).path, folder + "Picture 6.jpg");
    EXPECT_EQ(CreateNumberedFile(folder, ".jpg", counter).path, folder + "Picture 7.jpg");
    EXPECT_EQ(CreateNumberedFile(folder, "x/../../y", counter).path, folder + "Picture 8.x-..-..-y");
    EXPECT_EQ(ReadFile(taken), "mine");
    // A number is taken by a name with any extension, or none, in any case.
    for (const char* name : {"picture 10.JPG", "Picture 11", "PICTURE 12.png", "Picture 13.tar.gz"})
        WriteFile(folder + name, "mine");
    counter = 10;
    EXPECT_EQ(CreateNumberedFile(folder, "jpg", counter).path, folder + "Picture 13.jpg");
    EXPECT_EQ(counter, 14);

    EXPECT_FALSE(CreateAlbumFolder("Picture 5.jpg", folder));
    EXPECT_EQ(TakeMessages(), "Failed to create the directory for the picture files.");
    EXPECT_FALSE(CreateUniqueFile(HomePath("missing"), "x"));
    EXPECT_EQ(TakeMessages(), "Failed to create the picture file " + HomePath("missing/x"));
}

} // namespace
} // namespace tessaly
