// Tiled pictures in compound files: ours as Pillow reads them, and files made by hand.

#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/rare/compound_file.h"
#include "platform/imaging/coders/rare/compound_layout.h"
#include "platform/imaging/coders/rare/flashpix_layout.h"
#include "platform/imaging/coders/rare/property_set.h"
#include "platform/imaging/depth.h"
#include "tests/platform/imaging/rare/samples.h"

#include <glib.h>

namespace tessaly::imaging {
namespace {

using namespace samples;

/// Three resolutions, with tiles cut by both edges.
constexpr QSize kTiledSize(150, 70);

struct Written {
    const char* name;
    Format format;
    int depth;
    double tolerance; ///< of the JPEG coding at the best factor, on average
};

/// The mean difference in every channel.
double MeanDifference(const QImage& one, const QImage& other)
{
    if (one.size() != other.size())
        return 256;
    const QImage a = one.convertToFormat(QImage::Format_RGB888);
    const QImage b = other.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    }
    return sum / (3.0 * a.width() * a.height());
}

const Written kWritten[] = {
    {"Uncompressed8", Format::FlashPix, 8, 0},
    {"Uncompressed24", Format::FlashPix, 24, 0},
    {"Jpeg8", Format::FlashPixJpeg, 8, 1},
    {"Jpeg24", Format::FlashPixJpeg, 24, 1},
};

using WrittenFile = testing::TestWithParam<Written>;

QByteArray FileOf(const Bitmap& picture, const Written& written)
{
    return Encode(picture, {.format = written.format, .bitsPerPixel = written.depth, .factor = kBestFactor});
}

/// Noise, which JPEG can't keep, for lossless coding; colours that change smoothly for JPEG.
Bitmap PictureFor(const Written& written, QSize size)
{
    if (written.tolerance == 0)
        return Picture(written.depth, size);
    QImage smooth(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            smooth.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), 128 + (x - y) / 4));
    }
    return ConvertDepth(Bitmap::FromImage(smooth), written.depth);
}

/// Eight bits are written as grey levels.
Bitmap Expected(const Bitmap& picture)
{
    return picture.BitsPerPixel() == 8 ? ToGrayscale(picture) : picture;
}

TEST_P(WrittenFile, IsReadBackWholeAtItsDepth)
{
    const Written& written = GetParam();
    for (const QSize size : {kTiledSize, QSize(128, 64), QSize(1, 1), QSize(700, 3)}) {
        SCOPED_TRACE(size.width());
        const Bitmap picture = PictureFor(written, size);
        const Bitmap ours = DecodeChecked(FileOf(picture, written), written.format);
        EXPECT_EQ(ours.BitsPerPixel(), written.depth);
        if (written.tolerance == 0)
            EXPECT_EQ(Difference(ours.Image(), Expected(picture).Image()), 0);
        else
            EXPECT_LE(MeanDifference(ours.Image(), Expected(picture).Image()), written.tolerance);
    }
}

// Pillow takes the tiles at the edges to be cut to the picture; it misreads whole ones, or overruns its
// buffer.
TEST_P(WrittenFile, IsReadByPillowWithTheSamePixels)
{
    const Written& written = GetParam();
    for (const QSize size : {QSize(128, 64), QSize(192, 128)}) {
        SCOPED_TRACE(size.width());
        const QByteArray file = FileOf(PictureFor(written, size), written);
        const QImage ours = Decode(file).Image().convertToFormat(QImage::Format_RGB32);
        EXPECT_LE(Difference(QImage::fromData(Through("pillow PPM RGB", file)), ours), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FlashPix, WrittenFile, testing::ValuesIn(kWritten),
                         [](const auto& test) { return test.param.name; });

using namespace flashpix;

struct TileEntry {
    Compression compression;
    QByteArray bytes; ///< the data, or the subtype of a single colour
};

/// A file of one resolution, as the published layout has it, with its parts open to damage.
struct HandMade {
    QSize size{64, 64};
    std::vector<std::uint32_t> colors{0x00030000, 0x00030001, 0x00030002};
    std::vector<TileEntry> tiles;
    QSize tileSize{kTileSide, kTileSide};
    std::uint32_t tileCount = 0; ///< 0: as many as there are
    std::uint32_t dataOffsetShift = 0;
    std::uint32_t resolutionCount = 1;
    std::uint32_t sectionSize = 0; ///< 0: as written

    QByteArray Bytes() const
    {
        PropertySetWriter contents;
        contents.AddUnsigned(property::kResolutionCount, resolutionCount);
        contents.AddUnsigned(property::kWidth, size.width());
        contents.AddUnsigned(property::kHeight, size.height());
        contents.AddUnsigned(property::kSubimageWidth, size.width());
        contents.AddUnsigned(property::kSubimageHeight, size.height());
        ByteWriter color;
        color.U32(1).U32(colors.size());
        for (const std::uint32_t code : colors)
            color.U32(code);
        contents.AddBlob(property::kSubimageColor, color.Take());

        ByteWriter headers;
        headers.Bytes(StreamHeader()).U32(kTileHeadersStart).U32(size.width()).U32(size.height());
        headers.U32(tileCount ? tileCount : tiles.size()).U32(tileSize.width()).U32(tileSize.height());
        headers.U32(colors.size()).U32(kTileHeadersStart).U32(kTileHeaderSize);
        ByteWriter data;
        data.Bytes(StreamHeader());
        for (const auto& [compression, bytes] : tiles) {
            const bool single = compression == Compression::SingleColor;
            headers.U32(data.Size() - kStreamHeaderSize + dataOffsetShift).U32(single ? 0 : bytes.size());
            headers.U32(std::uint32_t(compression)).Bytes(single ? bytes : QByteArray(4, '\0'));
            if (!single)
                data.Bytes(bytes);
        }
        CompoundWriter file;
        file.SetClass({}, kImageClass);
        QByteArray properties = contents.Finish(kContentsFormat);
        if (sectionSize != 0)
            properties.replace(kStreamHeaderSize + 20, 4, ByteWriter().U32(sectionSize).Take());
        file.AddStream({kStore, kContents}, properties);
        file.AddStream({kStore, ResolutionStorage(0), kTileHeaders}, headers.Take());
        file.AddStream({kStore, ResolutionStorage(0), kTileData}, data.Take());
        return file.Finish();
    }
};

QByteArray Samples(QRgb color, int channels)
{
    const char one[] = {char(qRed(color)), char(qGreen(color)), char(qBlue(color))};
    return QByteArray(one, channels).repeated(kTileSide * kTileSide);
}

TEST(FlashPix, ReadsSingleColorTilesBesideOthers)
{
    HandMade made{.size = {100, 30}};
    made.tiles = {{Compression::SingleColor, QByteArray("\x20\x80\xF0\0", 4)},
                  {Compression::None, Samples(qRgb(1, 2, 3), 3)}};
    const Bitmap read = DecodeChecked(made.Bytes(), Format::FlashPix);
    EXPECT_EQ(read.Pixel({5, 29}), qRgb(0x20, 0x80, 0xF0));
    EXPECT_EQ(read.Pixel({99, 0}), qRgb(1, 2, 3));
}

TEST(FlashPix, KeepsOpacity)
{
    HandMade made{.colors = {0x00018000, 0x00017FFE}};
    made.tiles = {{Compression::SingleColor, QByteArray("\x40\x80\0\0", 4)}};
    const Bitmap read = DecodeChecked(made.Bytes(), Format::FlashPix);
    EXPECT_EQ(read.BitsPerPixel(), 32);
    EXPECT_EQ(read.Pixel({63, 63}), qRgba(0x40, 0x40, 0x40, 0x80));
}

TEST(FlashPix, ConvertsPhotoYccAsPillowDoes)
{
    HandMade made{.colors = {0x00020000, 0x00020001, 0x00020002}};
    QByteArray samples;
    for (int i = 0; i < kTileSide * kTileSide; ++i)
        samples += QByteArray(1, char(i % 251)) + char(i / 16) + char(255 - i / 16);
    made.tiles = {{Compression::None, samples}};
    const QByteArray file = made.Bytes();
    const QImage theirs = QImage::fromData(Through("pillow PPM RGB", file));
    EXPECT_LE(Difference(DecodeChecked(file, Format::FlashPix).Image().convertToFormat(QImage::Format_RGB32),
                         theirs),
              2);
}

TEST(FlashPix, RefusesDamagedFiles)
{
    HandMade sound;
    sound.tiles = {{Compression::None, Samples(qRgb(9, 9, 9), 3)}};
    ASSERT_NO_THROW(Decode(sound.Bytes()));
    const auto damaged = [&](auto change) {
        HandMade made = sound;
        change(made);
        return made.Bytes();
    };
    const std::pair<QByteArray, Status> cases[] = {
        {damaged([](HandMade& made) { made.tiles[0].bytes.chop(1); }), Status::ReadFailed},
        {damaged([](HandMade& made) { made.dataOffsetShift = 0x7FFFFFFF; }), Status::ReadFailed},
        {damaged([](HandMade& made) { made.tileCount = 2; }), Status::ReadFailed},
        {damaged([](HandMade& made) { made.tileCount = 0xFFFFFFFF; }), Status::ReadFailed},
        {damaged([](HandMade& made) {
             made.tileSize = {128, 128};
         }),
         Status::ReadFailed},
        {damaged([](HandMade& made) {
             made.size = {65, 64};
         }),
         Status::ReadFailed},
        {damaged([](HandMade& made) {
             made.size = {0x7FFFFF, 0x7FFFFF};
         }),
         Status::ReadFailed},
        {damaged([](HandMade& made) { made.tiles[0].compression = Compression(7); }),
         Status::UnsupportedFormat},
        {damaged([](HandMade& made) { made.tiles[0].compression = Compression::Jpeg; }), Status::ReadFailed},
        {damaged([](HandMade& made) {
             made.colors = {0x00050000, 0x00050001, 0x00050002};
         }),
         Status::UnsupportedFormat},
        {damaged([](HandMade& made) {
             made.colors = {0x00030000, 0x00030001};
         }),
         Status::UnsupportedFormat},
    };
    for (const auto& [file, status] : cases)
        EXPECT_EQ(StatusOfDecoding(file), status) << &file - &cases[0].first;
}

TEST(FlashPix, RefusesTruncatedFilesAndTellsOtherCompoundFilesApart)
{
    const QByteArray file = Encode(Picture(24, kTiledSize), {.format = Format::FlashPixJpeg});
    for (const qsizetype size : {qsizetype{8}, qsizetype{600}, file.size() / 2, file.size() - 1})
        EXPECT_EQ(StatusOfDecoding(file.first(size)), Status::ReadFailed) << size;

    CompoundWriter document;
    document.AddStream({"WordDocument"}, QByteArray(5000, 'w'));
    EXPECT_EQ(StatusOfDecoding(document.Finish()), Status::UnsupportedFormat);
}

// Its streams may lie anywhere in a file, which is read only where they are.
TEST(FlashPix, GivesTheInformationOfAHugeFileWithoutReadingItWhole)
{
    const QString path = testkit::WriteFile(
        testkit::HomePath("huge.fpx"), Encode(Picture(24, kTiledSize), {.format = Format::FlashPixJpeg}));
    // Not a whole number of 4 GiB, which the compound-file library takes for an empty file.
    ASSERT_TRUE(QFile::resize(path, (qint64{1} << 40) + (qint64{1} << 31)));
    const FileInfo info = ReadFileInfoAt(path);
    EXPECT_EQ(info.size, kTiledSize);
    EXPECT_EQ(info.format, Format::FlashPixJpeg);
}

TEST(FlashPix, RefusesAStreamLongerThanTheFileAsDamaged)
{
    const QByteArray sound = Encode(Picture(24, kTiledSize), {.format = Format::FlashPix});
    const QString name = kContents;
    const QByteArray entryName(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    const qsizetype entry = sound.indexOf(entryName);
    ASSERT_GE(entry, 0);
    constexpr qsizetype kEntrySizeAt = 120;
    for (const std::uint32_t size : {std::uint32_t(sound.size()) + 1, 0xFFFFFFFFu}) {
        QByteArray file = sound;
        qToLittleEndian(size, file.data() + entry + kEntrySizeAt);
        EXPECT_EQ(StatusOfDecoding(file), Status::ReadFailed) << size;
    }
}

TEST(FlashPix, GivesTheSmallestResolutionThatFillsTheBox)
{
    const Bitmap picture = PictureFor(kWritten[3], {300, 200});
    const QByteArray file = Encode(picture, {.format = Format::FlashPix});
    const std::pair<QSize, QSize> cases[] = {
        {{}, {300, 200}}, {{400, 400}, {300, 200}}, {{150, 150}, {150, 100}}, {{100, 60}, {150, 100}}};
    for (const auto& [box, size] : cases) {
        SCOPED_TRACE(box.width());
        const QImage read = Decode(file, {.fitInside = box}).Image();
        EXPECT_EQ(read.size(), size);
        // Each smaller resolution shows the same picture.
        const QImage scaled = picture.Image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LE(MeanDifference(read, scaled), 3);
    }
    // The smallest, too large still, is reduced as it is read, each pixel taking whole ones of it.
    const QImage smallest = Decode(file, {.fitInside = {38, 25}}).Image();
    ASSERT_EQ(smallest.size(), QSize(38, 25));
    const QImage reduced = Decode(file, {.fitInside = {10, 10}}).Image();
    EXPECT_EQ(reduced.size(), QSize(10, 6));
    EXPECT_LE(
        MeanDifference(reduced, smallest.scaled({10, 6}, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        3);
}

/// One resolution of `size` pixels of one colour, but for the first tile.
HandMade OneColorWithACorner(QSize size, QRgb corner)
{
    HandMade made{.size = size};
    made.tiles.assign(std::size_t(TilesAcross(size.width())) * TilesAcross(size.height()),
                      {Compression::SingleColor, QByteArray("\x10\x80\xF0\0", 4)});
    made.tiles[0] = {Compression::None, Samples(corner, 3)};
    return made;
}

// A preview of a picture that claims to be huge holds no more pixels than it shows.
TEST(FlashPix, ReducesAPictureWantedSmallWhileItsTilesAreRead)
{
    const QByteArray file = OneColorWithACorner({4096, 4096}, qRgb(0, 0, 0)).Bytes();
    const QRgb color = qRgb(0x10, 0x80, 0xF0);
    const Bitmap exact = Decode(file, {.fitInside = {64, 64}});
    ASSERT_EQ(exact.Size(), QSize(64, 64));
    EXPECT_EQ(exact.Pixel({0, 0}), qRgb(0, 0, 0));
    EXPECT_EQ(exact.Pixel({1, 0}), color);
    EXPECT_EQ(exact.Pixel({63, 63}), color);

    // 4096 columns in 100 pixels: the first covers columns 0 to 40, the second 41 to 81, of which 64 and
    // above are of the other colour; each pixel of the middle covers rows of the corner alone.
    const Bitmap uneven = Decode(file, {.fitInside = {100, 100}});
    ASSERT_EQ(uneven.Size(), QSize(100, 100));
    EXPECT_EQ(uneven.Pixel({0, 0}), qRgb(0, 0, 0));
    const auto share = [](int channel) { return (channel * 18 + 20) / 41; };
    EXPECT_EQ(uneven.Pixel({1, 0}), qRgb(share(0x10), share(0x80), share(0xF0)));
    EXPECT_EQ(uneven.Pixel({99, 99}), color);
    EXPECT_EQ(Decode(file).Size(), QSize(4096, 4096));
}

// A side too short to be halved stays as it is, and the other side is still reduced to fit the box.
TEST(FlashPix, ReducesAPictureOnePixelWideOrHighAlongItsLongSide)
{
    const std::pair<QSize, QSize> cases[] = {
        {{1, 8192}, {1, 64}}, {{8192, 1}, {64, 1}}, {{3, 8192}, {1, 64}}};
    for (const auto& [full, reducedSize] : cases) {
        SCOPED_TRACE(full.width());
        const Bitmap reduced =
            Decode(OneColorWithACorner(full, qRgb(0, 0, 0)).Bytes(), {.fitInside = {64, 64}});
        ASSERT_EQ(reduced.Size(), reducedSize);
        // The first pixel covers 128 along the long side, of which the corner's 64 are black.
        EXPECT_EQ(reduced.Pixel({0, 0}), qRgb(8, 64, 120));
        EXPECT_EQ(reduced.Pixel(QPoint(reducedSize.width(), reducedSize.height()) - QPoint(1, 1)),
                  qRgb(0x10, 0x80, 0xF0));
    }
}

TEST(FlashPix, StopsBetweenTilesWhenTheDecodingIsNoLongerWanted)
{
    const QByteArray file = OneColorWithACorner({1024, 1024}, qRgb(9, 9, 9)).Bytes();
    std::stop_source stop;
    std::vector<int> reported;
    const DecodeOptions options{.fitInside = {64, 64},
                                .progress =
                                    [&](int percent) {
                                        reported.push_back(percent);
                                        stop.request_stop();
                                    },
                                .stop = stop.get_token()};
    try {
        Decode(file, options);
        ADD_FAILURE() << "not stopped";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.GetStatus(), Status::Stopped);
    }
    EXPECT_EQ(reported.size(), 1);
}

// The header lists where the first parts of the allocation table lie, and further sectors list the rest.
TEST(FlashPix, ReadsAFileWhoseTableOutgrowsTheHeader)
{
    constexpr QSize kLarge(1700, 1700);
    const Bitmap picture = Picture(24, kLarge);
    const QByteArray file = Encode(picture, {.format = Format::FlashPix});
    constexpr qint64 kHeaderCovers = 109 * 128 * 512;
    ASSERT_GT(file.size(), kHeaderCovers);
    EXPECT_EQ(Decode(file).Image(), picture.Image());
}

/// A compound file of 512-byte sectors made by hand: the table's sectors, then the directory, whose root
/// holds `streams` empty streams chained one to the next as siblings.
struct HandMadeCompound {
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;
    static constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    static constexpr std::uint32_t kTableSector = 0xFFFFFFFD;
    static constexpr qsizetype kSector = 512;
    static constexpr qsizetype kEntry = 128;

    explicit HandMadeCompound(std::uint32_t streams)
        : directorySectors((streams + 1 + kSector / kEntry - 1) / (kSector / kEntry)),
          tableSectors((directorySectors + kSector / 4) / (kSector / 4 - 1) + 1)
    {
        next.assign(tableSectors + directorySectors, kFree);
        std::fill_n(next.begin(), tableSectors, kTableSector);
        for (std::uint32_t sector = 0; sector < directorySectors; ++sector)
            next[tableSectors + sector] = sector + 1 < directorySectors ? tableSectors + sector + 1 : kEnd;
        directory = QByteArray(qsizetype{directorySectors} * kSector, '\0');
        for (std::uint32_t entry = 0; entry <= streams; ++entry)
            SetEntry(entry, entry == 0 ? QStringLiteral("Root Entry") : QStringLiteral("s%1").arg(entry),
                     entry == 0 ? 1 : kFree, entry > 0 && entry < streams ? entry + 1 : kFree);
    }

    void SetEntry(std::uint32_t entry, const QString& name, std::uint32_t child, std::uint32_t sibling)
    {
        char* at = directory.data() + entry * kEntry;
        std::memcpy(at, name.utf16(), name.size() * 2);
        qToLittleEndian<std::uint16_t>((name.size() + 1) * 2, at + 64);
        at[66] = entry == 0 ? 5 : 2; // the root, or a stream
        at[67] = 1;                  // black
        qToLittleEndian(kFree, at + 68);
        qToLittleEndian(sibling, at + 72);
        qToLittleEndian(child, at + 76);
        qToLittleEndian(kEnd, at + 116);
    }

    QByteArray Bytes() const
    {
        QByteArray head(kSector, '\0');
        head.replace(0, 8, QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        const std::pair<qsizetype, std::uint16_t> words[] = {
            {24, 0x3E}, {26, 3}, {28, 0xFFFE}, {30, 9}, {32, 6}};
        for (const auto& [at, value] : words)
            qToLittleEndian(value, head.data() + at);
        const std::pair<qsizetype, std::uint32_t> numbers[] = {
            {44, tableSectors}, {48, tableSectors}, {56, 4096}, {60, kEnd}, {68, kEnd}};
        for (const auto& [at, value] : numbers)
            qToLittleEndian(value, head.data() + at);
        for (std::uint32_t index = 0; index < 109; ++index)
            qToLittleEndian(index < tableSectors ? index : kFree, head.data() + 76 + index * 4);
        QByteArray table(qsizetype{tableSectors} * kSector, '\xFF');
        std::memcpy(table.data(), next.data(), next.size() * 4);
        return head + table + directory;
    }

    std::uint32_t directorySectors;
    std::uint32_t tableSectors;
    std::vector<std::uint32_t> next; ///< the allocation table, one number a sector
    QByteArray directory;
};

// A directory that the storage library would take minutes to read, or would overflow the stack over, is
// refused before the library sees it; the same file with fewer entries, up to the limit with the root's,
// reaches the library, which finds no picture in it.
TEST(FlashPix, RefusesAHugeOrBrokenDirectoryBeforeReadingIt)
{
    for (const std::uint32_t streams : {40u, kMostDirectoryEntries - 1})
        EXPECT_EQ(StatusOfDecoding(HandMadeCompound(streams).Bytes()), Status::UnsupportedFormat) << streams;

    HandMadeCompound looped(40);
    looped.next.back() = looped.tableSectors + 2;
    HandMadeCompound outside(40);
    outside.next.back() = 1'000'000;
    QElapsedTimer timer;
    timer.start();
    const QByteArray huge = HandMadeCompound(50'000).Bytes();
    const std::pair<QByteArray, const char*> cases[] = {
        {huge, "huge"},
        {HandMadeCompound(kMostDirectoryEntries).Bytes(), "over the limit"},
        {looped.Bytes(), "looped"},
        {outside.Bytes(), "outside"},
    };
    for (const auto& [file, name] : cases) {
        EXPECT_EQ(StatusOfDecoding(file), Status::ReadFailed) << name;
        const QString path = testkit::WriteFile(testkit::HomePath(QStringLiteral("%1.fpx").arg(name)), file);
        try {
            ReadFileInfoAt(path);
            ADD_FAILURE() << name;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.GetStatus(), Status::ReadFailed) << name;
        }
    }
    // Only a guard: the library alone takes seconds over the huge one.
    EXPECT_LT(timer.elapsed(), 5000);
}

// The storage library warns about damaged files, in its own name or in none; its warnings are not the user's
// business, though others' still are.
TEST(FlashPix, KeepsTheLibrarysWarningsAboutADamagedFileQuiet)
{
    QByteArray farTable = HandMadeCompound(40).Bytes();
    // A second part of the table beyond the file's end, which the directory doesn't need.
    qToLittleEndian(std::uint32_t{2}, farTable.data() + 44);
    qToLittleEndian(std::uint32_t{9999}, farTable.data() + 80);

    QByteArray shortStream = Encode(Picture(24, kTiledSize), {.format = Format::FlashPix});
    const QString name = kContents;
    const qsizetype entry =
        shortStream.indexOf(QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2));
    ASSERT_GE(entry, 0);
    // More than its short sectors hold, though no more than the file does.
    qToLittleEndian(std::uint32_t{4095}, shortStream.data() + entry + 120);

    for (const QByteArray& file : {farTable, shortStream}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(StatusOfDecoding(file), Status::ReadFailed);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    testing::internal::CaptureStderr();
    g_warning("not the library's");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not the library's"), std::string::npos);
}

} // namespace
} // namespace tessaly::imaging
