// Loading, linking, storing and saving.

#include "platform/imaging/depth.h"
#include "shared/picture/dib_header.h"
#include "shared/picture/file_blocks.h"
#include "shared/picture/format_table.h"
#include "shared/picture/picture.h"
#include "shared/support/shared_settings.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QDir>
#include <QScopeGuard>
#include <QtEndian>

#include <csignal>
#include <sys/resource.h>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Bitmap;
using imaging::Format;

constexpr QSize kSize{160, 120};

CPicture Holding(const QByteArray& block, PicStorage storage)
{
    CPicture picture;
    picture.Attach(block, storage);
    return picture;
}

QImage ImageOf(CPicture picture)
{
    EXPECT_TRUE(picture.Decompress());
    return picture.ToImage();
}

QByteArray ExifArtist(const QString& path)
{
    return Run("exiftool", {"-s3", "-Artist", path}).trimmed();
}

TEST(PictureLoading, AKeptFileTellsItsFactsBeforeItIsDecoded)
{
    const std::tuple<const char*, PicStorage, Format> cases[] = {
        {"a.jpg", PicStorage::Jpeg, Format::Jpeg},
        {"a.png", PicStorage::Lossless, Format::Png},
    };
    for (const auto& [name, storage, format] : cases) {
        const QString path = WritePhoto(HomePath(name), kSize);
        CPicture picture;
        ASSERT_TRUE(picture.LoadFileKeepCompressed(path, false));
        EXPECT_EQ(picture.Storage(), storage);
        EXPECT_EQ(picture.Data(), ReadFile(path));
        EXPECT_EQ(picture.GetDimensions(), kSize);
        EXPECT_EQ(picture.GetBitsPerPixel(), 24);
        EXPECT_EQ(picture.GetFileFormat(), format);
        EXPECT_EQ(picture.GetBitmap(), nullptr);
        EXPECT_FALSE(picture.Rotate(90));

        QList<int> progress;
        ASSERT_TRUE(picture.Decompress({.progress = [&](int percent) { progress << percent; }}));
        EXPECT_TRUE(PixelsMatch(picture.ToImage(), QImage(path), 2));
        EXPECT_EQ(progress.indexOf(-1), progress.size() - 1);
    }
}

TEST(PictureLoading, AFailureSaysWhyAndLeavesThePictureEmpty)
{
    const QString text = WriteFile(HomePath("text.jpg"), "This is not a picture at all.");
    const QString cut = WriteFile(HomePath("cut.png"), PngBytes(PhotoBitmap(kSize)).left(2000));
    const std::pair<QString, QString> cases[] = {
        {HomePath("none.jpg"), "The file could not be found"},
        {text, "Unknown image file format"},
        {cut, "Error -7"},
    };
    for (const auto& [path, reason] : cases) {
        CPicture picture(PhotoBitmap(kSize));
        EXPECT_FALSE(picture.LoadFile(path));
        EXPECT_TRUE(picture.IsEmpty());
        EXPECT_EQ(TakeMessages(), "Error reading image file " + path + "\n\n" + reason);
        EXPECT_FALSE(picture.LoadFile(path, ReportErrors::No));
        EXPECT_EQ(TakeMessages(), "");
    }
}

TEST(PictureLoading, FlashPixFilesAreDecodedEvenWhenKeptAndFailWithoutAReason)
{
    CPicture photo(PhotoBitmap(kSize));
    for (const Format format : {Format::FlashPix, Format::FlashPixJpeg}) {
        const QString path = HomePath(QString("%1.fpx").arg(qToUnderlying(format)));
        ASSERT_TRUE(photo.SaveFile(path, format, 24)) << qPrintable(TakeMessages());
        EXPECT_EQ(Holding(ReadFile(path), PicStorage::Lossless).GetFileFormat(), format);
        CPicture kept;
        ASSERT_TRUE(kept.LoadFileKeepCompressed(path, false));
        EXPECT_EQ(kept.Storage(), PicStorage::Bitmap);
        EXPECT_EQ(kept.GetDimensions(), kSize);
        EXPECT_EQ(kept.GetBitsPerPixel(), 24);
    }

    // The header and the tile table are sound; the one tile's coding is not.
    QByteArray file = imaging::Encode(PhotoBitmap({64, 64}), {.format = Format::FlashPixJpeg});
    const qsizetype tile = file.indexOf("\xFF\xD8\xFF");
    ASSERT_GT(tile, 0);
    file.replace(tile + 2, 64, QByteArray(64, '\x5A'));
    const QString damaged = WriteFile(HomePath("damaged.fpx"), file);
    CPicture picture;
    EXPECT_FALSE(picture.LoadFile(damaged));
    EXPECT_EQ(TakeMessages(), "Error reading image file " + damaged);
    EXPECT_FALSE(picture.LoadFileKeepCompressed(damaged, false));
    EXPECT_EQ(TakeMessages(), "Error reading image file " + damaged);
}

TEST(PictureLoading, DataThatCannotBeDecodedIsKept)
{
    CPicture picture = Holding("rubbish from a newer version", PicStorage::Jpeg);
    EXPECT_FALSE(picture.Decompress());
    EXPECT_EQ(TakeMessages(), "Error decompressing image data.\n\nUnknown image file format");
    EXPECT_TRUE(picture.CompactForStorage());
    EXPECT_EQ(picture.Data(), "rubbish from a newer version");
    EXPECT_FALSE(Holding("x", PicStorage::Reserved6).Decompress());
}

TEST(PictureLoading, ADibIsCheckedAgainstItsBlock)
{
    const Bitmap photo = PhotoBitmap({5, 3});
    const QByteArray dib = CPicture(photo).GetDib();
    ASSERT_EQ(dib.size(), 40 + 3 * 16);

    CPicture picture;
    ASSERT_TRUE(picture.AttachDib(dib + "spare"));
    EXPECT_EQ(picture.GetDataSize(), dib.size());
    EXPECT_EQ(picture.GetFileFormat(), Format::Bmp);
    EXPECT_TRUE(PixelsMatch(picture.ToImage(), photo.Image()));

    EXPECT_FALSE(picture.AttachDib(dib.chopped(1)));
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_EQ(Holding(dib.chopped(1), PicStorage::Dib).GetDimensions(), QSize(0, 0));
}

/// A header of `headerSize` bytes and zeroed table and rows: `tableBytes` and `rowBytes` a row.
QByteArray DibOf(int headerSize, QSize size, int bitCount, qint64 tableBytes, qint64 rowBytes)
{
    QByteArray dib(headerSize + tableBytes + rowBytes * size.height(), '\0');
    char* header = dib.data();
    qToLittleEndian<quint32>(headerSize, header);
    if (headerSize == 12) {
        qToLittleEndian<quint16>(size.width(), header + 4);
        qToLittleEndian<quint16>(size.height(), header + 6);
        qToLittleEndian<quint16>(1, header + 8);
        qToLittleEndian<quint16>(bitCount, header + 10);
    } else {
        qToLittleEndian<qint32>(size.width(), header + 4);
        qToLittleEndian<qint32>(size.height(), header + 8);
        qToLittleEndian<quint16>(1, header + 12);
        qToLittleEndian<quint16>(bitCount, header + 14);
    }
    return dib;
}

/// The same header with the pixels coded as `compression` says, in as many bytes as `imageBytes`.
QByteArray Coded(QByteArray dib, quint32 compression, quint32 imageBytes)
{
    qToLittleEndian<quint32>(compression, dib.data() + 16);
    qToLittleEndian<quint32>(imageBytes, dib.data() + 20);
    return dib;
}

TEST(PictureLoading, DibHeadersTellSizeDepthRowsAndWhereTheyStart)
{
    struct Case {
        QByteArray dib;
        QSize size;
        int bitCount;
        qint64 bitsOffset; ///< 0 where the pixels are not told
        qint64 imageSize;
    };
    constexpr quint32 kRle8 = 1, kRle4 = 2, kJpeg = 4;
    // Rows of (bits x width + 31) / 32 x 4 bytes; runs in the bytes that the header gives. The size and the
    // depth are told whatever follows the header; the pixels only when the block holds all of them.
    const std::vector<Case> cases{
        {DibOf(12, {5, 2}, 4, 16 * 3, 4), {5, 2}, 4, 12 + 48, 8},
        {DibOf(40, {3, 2}, 24, 0, 12), {3, 2}, 24, 40, 24},
        {DibOf(40, {33, 3}, 1, 2 * 4, 8), {33, 3}, 1, 48, 24},
        {Coded(DibOf(40, {4, 2}, 8, 256 * 4, 4), kRle8, 8), {4, 2}, 8, 40 + 1024, 8},
        {Coded(DibOf(40, {6, 1}, 4, 16 * 4, 8), kRle4, 6), {6, 1}, 4, 40 + 64, 6},
        {Coded(DibOf(40, {4, 2}, 8, 256 * 4, 4), kRle8, 0), {4, 2}, 8, 0, 0},
        {Coded(DibOf(40, {4, 2}, 8, 256 * 4, 4), kRle8, 9), {4, 2}, 8, 0, 0},
        {Coded(DibOf(40, {3, 2}, 24, 0, 12), kJpeg, 24), {3, 2}, 24, 0, 0},
    };
    for (const auto& [dib, size, bitCount, bitsOffset, imageSize] : cases) {
        SCOPED_TRACE(dib.size());
        EXPECT_EQ(DibSize(dib), size);
        EXPECT_EQ(DibBitCount(dib), bitCount);
        EXPECT_EQ(DibBits(dib) ? DibBits(dib) - dib.constData() : 0, bitsOffset);
        EXPECT_EQ(DibImageSize(dib), imageSize);

        // A block that is short of its last byte of pixels still has its header.
        if (bitsOffset) {
            const QByteArray cut = dib.left(bitsOffset + imageSize - 1);
            EXPECT_EQ(DibSize(cut), size);
            EXPECT_EQ(DibBitCount(cut), bitCount);
            EXPECT_FALSE(DibBits(cut));
            EXPECT_EQ(DibImageSize(cut), 0);
        }
        // Another header tells nothing.
        const QByteArray other = QByteArray(dib).replace(0, 1, "\x41");
        EXPECT_EQ(DibSize(other), QSize(0, 0));
        EXPECT_EQ(DibBitCount(other), 0);
        EXPECT_FALSE(DibBits(other));
        EXPECT_EQ(DibImageSize(other), 0);
    }
}

TEST(PictureLinks, TheBlockHasAFixedLayoutAndIsNeverOverread)
{
    using namespace std::string_literals;
    const auto linkOf = [](const std::string& block) {
        return Holding(QByteArray::fromStdString(block), PicStorage::Linked).GetLinkedFile();
    };
    const LinkedFile link{"/é.jpg", 0x00020304, "CD"};
    const std::string block = "/é.jpg\0\4\3\2\0CD\0"s;
    CPicture picture;
    picture.SetLinkedFile(link);
    EXPECT_EQ(picture.Data().toStdString(), block);

    EXPECT_EQ(linkOf(block), link);
    EXPECT_EQ(linkOf(block.substr(0, block.size() - 1)), link);
    EXPECT_EQ(linkOf("/a\0\4\3\2\1"s), LinkedFile{"/a"});
    EXPECT_EQ(linkOf("/unterminated"), std::nullopt);
}

TEST(PictureLinks, AreFollowedAndSurviveAFailure)
{
    const QString path = WritePhoto(HomePath("a.jpg"), kSize);
    CPicture link;
    link.SetLinkedFile({path});
    EXPECT_EQ(link.GetDimensions(), kSize);
    EXPECT_EQ(link.GetBitsPerPixel(), 0);
    EXPECT_EQ(link.GetBitsPerPixel(true), 24);

    CPicture stored = link;
    ASSERT_TRUE(stored.CompactForStorage());
    EXPECT_EQ(stored.Data(), ReadFile(path));

    WriteFile(path, "no longer a picture");
    EXPECT_FALSE(link.Decompress());
    EXPECT_NE(TakeMessages(), "");
    EXPECT_EQ(link.Storage(), PicStorage::Linked);
}

TEST(PictureStoring, EachStorageKindHasItsFormat)
{
    const CPicture photo(PhotoBitmap(kSize));
    const CPicture fewColors(imaging::ConvertDepth(PhotoBitmap(kSize), 4));
    const std::tuple<CPicture, PicStorage, Format, int> cases[] = {
        {fewColors, PicStorage::Jpeg, Format::Jpeg, 24},
        {photo, PicStorage::Monochrome, Format::CcittGroup4, 1},
        {fewColors, PicStorage::Lossless, Format::Gif, 4},
        {photo, PicStorage::Lossless, Format::TiffLzw, 24},
    };
    for (const auto& [source, storage, format, depth] : cases) {
        CPicture stored;
        ASSERT_TRUE(stored.StoreCompressed(source, storage));
        EXPECT_EQ(stored.Storage(), storage);
        EXPECT_EQ(stored.GetFileFormat(), format);
        EXPECT_EQ(stored.GetBitsPerPixel(), depth);
    }

    CPicture target = photo;
    EXPECT_FALSE(target.StoreAsFormat(fewColors, Format::Cmp));
    EXPECT_TRUE(TakeMessages().startsWith("Error compressing image data.\n\nThe image file format is not"));
    EXPECT_EQ(target.ToImage(), photo.ToImage());
}

TEST(PictureStoring, CompactingChoosesTheSmallestForm)
{
    const Bitmap photo = PhotoBitmap(kSize);
    const Bitmap flat = SolidBitmap({640, 480}, Qt::white);
    const std::tuple<CPicture, StorageFormats, Format> cases[] = {
        {CPicture(photo), StorageFormats::Any, Format::Jpeg},
        {Holding(PngBytes(photo), PicStorage::Lossless), StorageFormats::Any, Format::Jpeg},
        {Holding(PngBytes(flat), PicStorage::Lossless), StorageFormats::Any, Format::Png},
        {Holding(PngBytes(flat), PicStorage::Lossless), StorageFormats::WebOnly, Format::Gif},
        {CPicture(imaging::ConvertDepth(photo, 1)), StorageFormats::Any, Format::TiffLzw},
        {CPicture(SolidBitmap({2, 2}, Qt::red)), StorageFormats::Any, Format::Bmp},
    };
    for (auto [picture, formats, expected] : cases) {
        ASSERT_TRUE(picture.CompactForStorage(0, formats));
        EXPECT_EQ(picture.GetFileFormat(), expected);
    }

    CPicture jpeg = Holding(JpegBytes(photo), PicStorage::Jpeg);
    ASSERT_TRUE(jpeg.CompactForStorage(imaging::kSmallestFactor));
    EXPECT_EQ(jpeg.Data(), JpegBytes(photo));
    EXPECT_FALSE(CPicture().CompactForStorage());
}

TEST(PictureStoring, WithoutCompressionNothingIsLost)
{
    SetDBCompress(false);
    const Bitmap photo = PhotoBitmap(kSize);
    CPicture picture(photo);
    ASSERT_TRUE(picture.PrepareForStorage());
    EXPECT_TRUE(PixelsMatch(QImage::fromData(picture.Data(), "bmp"), photo.Image()));

    picture = Holding(PngBytes(photo), PicStorage::Lossless);
    ASSERT_TRUE(picture.PrepareForStorage());
    EXPECT_EQ(picture.Data(), PngBytes(photo));
}

TEST(PictureStoring, TransparencyIsNeverGivenUp)
{
    QImage cutOut = PhotoBitmap(kSize).Image().convertToFormat(QImage::Format_ARGB32);
    cutOut.setPixel(0, 0, qRgba(0, 0, 0, 0));
    Bitmap keyed = PhotoBitmap(kSize);
    keyed.transparentColor = {.color = keyed.Pixel({0, 0})};

    for (const bool compress : {true, false}) {
        SetDBCompress(compress);
        for (CPicture picture :
             {CPicture(Bitmap::FromImage(cutOut)), CPicture(keyed), CPicture(imaging::ConvertDepth(keyed, 8)),
              Holding(PngBytes(Bitmap::FromImage(cutOut)), PicStorage::Lossless)}) {
            const QImage before = ImageOf(picture);
            ASSERT_EQ(qAlpha(before.pixel(0, 0)), 0);
            ASSERT_TRUE(picture.PrepareForStorage());
            EXPECT_EQ(picture.Storage(), PicStorage::Lossless);
            EXPECT_TRUE(PixelsMatch(ImageOf(picture), before));
        }
    }
}

TEST(PictureStoring, FurtherPagesAndFramesAreNeverGivenUp)
{
    const QString page = WritePhoto(HomePath("page.png"), kSize);
    for (const QString& path : {HomePath("scan.tif"), HomePath("film.gif")}) {
        CPicture picture;
        testkit::Run("convert", {page, path});
        ASSERT_TRUE(picture.LoadFileKeepCompressed(path, true));
        EXPECT_EQ(picture.Storage(), PicStorage::Jpeg);

        testkit::Run("convert", {page, page, path});
        ASSERT_TRUE(picture.LoadFileKeepCompressed(path, true));
        EXPECT_EQ(picture.Data(), ReadFile(path));
    }
}

TEST(PictureStoring, ALargeJpegGivesWayOnlyToASmallerLosslessForm)
{
    constexpr QSize kLarge{128, 1024};
    const QByteArray photo = JpegBytes(PhotoBitmap(kLarge));
    CPicture picture = Holding(photo, PicStorage::Jpeg);
    ASSERT_TRUE(picture.CompactForStorage());
    EXPECT_EQ(picture.Data(), photo);

    picture = Holding(JpegBytes(SolidBitmap(kLarge, Qt::white)) + QByteArray(9000, '\0'), PicStorage::Jpeg);
    ASSERT_TRUE(picture.CompactForStorage());
    EXPECT_EQ(picture.GetFileFormat(), Format::TiffLzw);
}

TEST(PictureSaving, OptionsHoldForOneSaveOnly)
{
    const QString path = HomePath("a.png");
    CPicture picture(SolidBitmap(kSize, Qt::red));
    ASSERT_TRUE(picture.SaveFileWithOptions(
        path, {.format = Format::Png, .transparentColor = qRgb(255, 0, 0), .interlaced = true}));
    EXPECT_EQ(QImage(path).pixelColor(0, 0).alpha(), 0);
    EXPECT_TRUE(Holding(ReadFile(path), PicStorage::Lossless).IsInterlaced());

    ASSERT_TRUE(picture.SaveFile(path, Format::Png));
    EXPECT_EQ(QImage(path).pixelColor(0, 0), Qt::red);
    EXPECT_FALSE(Holding(ReadFile(path), PicStorage::Lossless).IsInterlaced());
}

TEST(PictureSaving, IocaFilesAreWrittenInBlackAndWhiteAndReadBack)
{
    CPicture photo(PhotoBitmap(kSize));
    const QImage blackAndWhite = imaging::ConvertDepth(PhotoBitmap(kSize), 1).Image();
    using enum Format;
    for (const Format format :
         {IocaGroup3OneD, IocaGroup3TwoD, IocaGroup4, RawIocaGroup3OneD, RawIocaGroup3TwoD, RawIocaGroup4}) {
        const QString path =
            HomePath(QString("%1.%2").arg(qToUnderlying(format)).arg(GetFormatExtension(format)));
        ASSERT_TRUE(photo.SaveFile(path, format, 1)) << qPrintable(TakeMessages());
        CPicture kept;
        ASSERT_TRUE(kept.LoadFileKeepCompressed(path, false));
        EXPECT_EQ(kept.GetFileFormat(), format);
        EXPECT_EQ(kept.GetBitsPerPixel(), 1);
        CPicture loaded;
        ASSERT_TRUE(loaded.LoadFile(path));
        EXPECT_EQ(loaded.ToImage().convertToFormat(QImage::Format_RGB32),
                  blackAndWhite.convertToFormat(QImage::Format_RGB32));
    }
}

TEST(PictureSaving, AFailureLeavesTheOldFile)
{
    const QString path = WriteFile(HomePath("photos/a.bmp"), "the only copy");
    CPicture picture(PhotoBitmap(kSize));

    EXPECT_FALSE(picture.SaveFile(path, Format::Jpeg, 16));
    EXPECT_TRUE(TakeMessages().startsWith("Error writing image file " + path));
    {
        // The disk fills up part of the way.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit small{1000, usual.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
        ASSERT_FALSE(picture.SaveFile(path, Format::Bmp));
    }
    const QString message = TakeMessages();
    EXPECT_TRUE(message.startsWith("Error writing image file " + path));
    EXPECT_TRUE(message.endsWith(qt_error_string(EFBIG))) << qPrintable(message);

    QFile::setPermissions(path, QFile::ReadOwner);
    EXPECT_FALSE(picture.SaveFile(path, Format::Bmp));
    EXPECT_EQ(TakeMessages(), "Error writing to image file. The file is read-only.");

    EXPECT_EQ(ReadFile(path), "the only copy");
    EXPECT_EQ(QDir(HomePath("photos")).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bmp"});
}

TEST(PictureSaving, OnlyThePicturesOwnFileKeepsItsMetadata)
{
    const QString own = WritePhoto(HomePath("own.jpg"), kSize);
    const QString other = WritePhoto(HomePath("other.jpg"), kSize, 1);
    testkit::Run("exiftool", {"-Artist=Ada", own, other});
    const QString link = HomePath("link.jpg");
    ASSERT_TRUE(QFile::link(own, link));

    CPicture picture;
    ASSERT_TRUE(picture.LoadFile(own));
    CPicture effect(PhotoBitmap({30, 20}));
    picture.TakeFrom(effect);
    ASSERT_TRUE(picture.Rotate(90));
    ASSERT_TRUE(picture.SaveFile(link, Format::Jpeg));
    ASSERT_TRUE(picture.SaveFile(other, Format::Jpeg));

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QImage(own).size(), QSize(20, 30));
    EXPECT_EQ(ExifArtist(own), "Ada");
    EXPECT_EQ(ExifArtist(other), "");
}

TEST(FileBlocks, ReportWhatCannotBeReadOrWritten)
{
    const QString path = HomePath("a.wav");
    EXPECT_FALSE(WriteGlobalToFile(path, "sound", CreateFile::No));
    EXPECT_EQ(TakeMessages(), "Error writing image file " + path);
    EXPECT_EQ(ReadFileToGlobal(path), std::nullopt);
    EXPECT_EQ(TakeMessages(), "Error reading image file " + path);

    EXPECT_TRUE(WriteGlobalToFile(path, "sound"));
    EXPECT_EQ(ReadFileToGlobal(path), "sound");
}

} // namespace
} // namespace tessaly
