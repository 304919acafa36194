// Saving all pictures: the stored bytes, names that take no existing file's place, nothing overwritten.

#include "player/player/core/save_pictures.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/player/player/packages.h"

#include <QDir>
#include <QImage>

#include <fcntl.h>
#include <unistd.h>

namespace tessaly::player {
namespace {

using namespace testkit;

PackageReader OpenPackage(const QString& path)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    auto opened = PackageReader::Open(fd, ::lseek(fd, 0, SEEK_END));
    EXPECT_TRUE(std::holds_alternative<PackageReader>(opened));
    return std::get<PackageReader>(std::move(opened));
}

TEST(SavePictures, NamesTakeAPrefixNoFileStartsWith)
{
    const QString folder = HomePath("out");
    WriteFile(folder + "/pic1.jpg", "mine");
    const std::string prefix = FreePrefix(folder.toStdString(), "PIC");
    EXPECT_EQ(prefix, "PIC0");
    EXPECT_EQ(SavedName(prefix, 1, 120, SavedFormat::Jpeg), "PIC0001.JPG");
    EXPECT_EQ(SavedName(prefix, 120, 120, SavedFormat::Jpeg), "PIC0120.JPG");
    EXPECT_EQ(SavedName("PIC", 7, 9, SavedFormat::Bitmap), "PIC7.BMP");
    EXPECT_TRUE(FolderIsWritable(folder.toStdString()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"pic1.jpg"}); // the probe is gone again
    EXPECT_FALSE(FolderIsWritable(HomePath("missing").toStdString()));
}

TEST(SavePictures, WritesTheStoredBytesAndOverwritesNothing)
{
    const auto photos = test::ThreePhotos();
    test::WritePackage(HomePath("album.run"), "player bytes", photos);
    const PackageReader package = OpenPackage(HomePath("album.run"));
    const QString folder = HomePath("out");
    QDir().mkpath(folder);

    const SaveReport report = SavePictures(package, folder.toStdString(), "PIC", SavedFormat::Jpeg);
    EXPECT_EQ(report.stop, SaveStop::Finished);
    EXPECT_EQ(report.saved, 3);
    EXPECT_EQ(report.first, "PIC1.JPG");
    EXPECT_EQ(report.last, "PIC3.JPG");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ReadFile(folder + QString("/PIC%1.JPG").arg(i + 1)), photos[std::size_t(i)].picture);

    // Even given the names of files already there, it stops rather than replace one.
    WriteFile(folder + "/PIC1.JPG", "mine");
    const SaveReport again = SavePictures(package, folder.toStdString(), "PIC", SavedFormat::Jpeg);
    EXPECT_EQ(again.stop, SaveStop::WriteFailed);
    EXPECT_EQ(again.saved, 0);
    EXPECT_EQ(ReadFile(folder + "/PIC1.JPG"), "mine");
}

TEST(SavePictures, BitmapsHoldTheDecodedPicture)
{
    const auto photos = test::ThreePhotos();
    test::WritePackage(HomePath("album.run"), "player bytes", photos, false);
    const PackageReader package = OpenPackage(HomePath("album.run"));
    const QString folder = HomePath("out");
    QDir().mkpath(folder);
    ASSERT_EQ(SavePictures(package, folder.toStdString(), "PIC", SavedFormat::Bitmap).saved, 3);
    const QImage saved(folder + "/PIC2.BMP");
    const QImage expected = QImage::fromData(photos[1].picture);
    ASSERT_EQ(saved.size(), QSize(400, 300));
    EXPECT_TRUE(PixelsMatch(saved.convertToFormat(QImage::Format_RGB32),
                            expected.convertToFormat(QImage::Format_RGB32), 3));
}

} // namespace
} // namespace tessaly::player
