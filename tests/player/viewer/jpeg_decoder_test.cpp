#include "player/viewer/jpeg_decoder.h"

#include "tests/kit/folders.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/processes.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tessaly::viewer {
namespace {

std::span<const uint8_t> Bytes(const QByteArray& bytes)
{
    return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

QImage ToQImage(const Image& image)
{
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), image.Pixel(0, y), static_cast<size_t>(image.width) * 3);
    return out;
}

// The reference decoder, a program of its own: the same JPEG as a binary PPM.
QImage DecodedByDjpeg(const QString& path)
{
    const QByteArray ppm = testkit::Run("djpeg", {"-dct", "int", "-ppm", path});
    return QImage::fromData(ppm, "PPM").convertToFormat(QImage::Format_RGB888);
}

QString PhotoJpeg(const QString& name, QSize size)
{
    return testkit::WritePhoto(testkit::HomePath(name), size);
}

TEST(JpegDecoder, DecodesAPhotoAsAnIndependentDecoderDoes)
{
    const QString path = PhotoJpeg("photo.jpg", {97, 61});
    const auto image = DecodeJpeg(Bytes(testkit::ReadFile(path)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 97);
    EXPECT_EQ(image->height, 61);
    EXPECT_TRUE(testkit::PixelsMatch(ToQImage(*image), DecodedByDjpeg(path)));
}

TEST(JpegDecoder, DecodesGreyPicturesToEqualChannels)
{
    const QString path = testkit::HomePath("grey.jpg");
    QImage grey = testkit::PhotoBitmap({40, 30}).Image().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_TRUE(grey.save(path, "JPEG"));
    const auto image = DecodeJpeg(Bytes(testkit::ReadFile(path)));
    ASSERT_TRUE(image);
    EXPECT_TRUE(testkit::PixelsMatch(ToQImage(*image), DecodedByDjpeg(path)));
}

TEST(JpegDecoder, BrokenInputGivesNoPicture)
{
    const QByteArray jpeg = testkit::ReadFile(PhotoJpeg("photo.jpg", {64, 48}));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"garbage", QByteArray(500, '\x5a')},
        {"a start marker only", QByteArray("\xFF\xD8", 2)},
        {"cut inside its header", jpeg.left(60)},
        {"another format", testkit::PngBytes(testkit::PhotoBitmap({8, 8}))},
    };
    for (const auto& sample : cases)
        EXPECT_FALSE(DecodeJpeg(Bytes(sample.bytes))) << sample.what;
}

TEST(JpegDecoder, RefusesAProgressivePictureTooLargeToHoldWhileDecoding)
{
    // A progressive file is held whole while it is decoded, however small it is asked for: a header that
    // claims 30000 x 30000 pixels must not make the viewer take gigabytes.
    const QString png = testkit::WritePhoto(testkit::HomePath("small.png"), {16, 16});
    const QString ppm = testkit::HomePath("small.ppm");
    ASSERT_TRUE(QImage(png).save(ppm, "PPM"));
    QByteArray jpeg = testkit::Run("cjpeg", {"-progressive", "-sample", "2x2", ppm});
    const qsizetype frame = jpeg.indexOf("\xFF\xC2");
    ASSERT_GT(frame, 0);
    constexpr int kClaimed = 30000;
    for (const qsizetype side : {frame + 5, frame + 7}) { // height, then width
        jpeg[side] = static_cast<char>(kClaimed >> 8);
        jpeg[side + 1] = static_cast<char>(kClaimed & 0xFF);
    }
    EXPECT_FALSE(DecodeJpeg(Bytes(jpeg), {.atLeastWidth = 1280, .atLeastHeight = 1024}));
}

TEST(JpegDecoder, APictureCutInItsDataIsDecodedToItsFullSize)
{
    const QByteArray jpeg = testkit::ReadFile(PhotoJpeg("photo.jpg", {64, 48}));
    const auto image = DecodeJpeg(Bytes(jpeg.left(jpeg.size() * 2 / 3)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);
}

TEST(JpegDecoder, ShrinksWhileDecodingOnlyAsFarAsAskedSizeAllows)
{
    const QByteArray jpeg = testkit::ReadFile(PhotoJpeg("big.jpg", {800, 600}));
    const struct {
        int atLeastWidth, atLeastHeight, width, height;
    } cases[] = {
        {0, 0, 800, 600}, {100, 75, 100, 75}, {101, 75, 200, 150}, {300, 10, 400, 300}, {900, 0, 800, 600}};
    for (const auto& wanted : cases) {
        const auto image = DecodeJpeg(
            Bytes(jpeg), {.atLeastWidth = wanted.atLeastWidth, .atLeastHeight = wanted.atLeastHeight});
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, wanted.width) << wanted.atLeastWidth;
        EXPECT_EQ(image->height, wanted.height) << wanted.atLeastWidth;
    }
}

TEST(JpegDecoder, TurnsPicturesUprightAsTheirExifSays)
{
    const QString path = PhotoJpeg("turned.jpg", {64, 32});
    const QImage stored = DecodedByDjpeg(path);
    testkit::Run("exiftool", {"-q", "-overwrite_original", "-n", "-Orientation=6", path});
    const QByteArray bytes = testkit::ReadFile(path);

    const auto upright = DecodeJpeg(Bytes(bytes));
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->width, 32);
    EXPECT_EQ(upright->height, 64);
    // 6 means the camera was turned clockwise: the picture turns a quarter clockwise to stand up.
    EXPECT_TRUE(testkit::PixelsMatch(ToQImage(*upright), stored.transformed(QTransform().rotate(90))));

    const auto asStored = DecodeJpeg(Bytes(bytes), {.upright = false});
    ASSERT_TRUE(asStored);
    EXPECT_TRUE(testkit::PixelsMatch(ToQImage(*asStored), stored));
}

TEST(JpegDecoder, EachOrientationMatchesItsTurnOrMirror)
{
    const Image image{3, 2, {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 0}};
    const QImage reference = ToQImage(image);
    const struct {
        int orientation;
        QImage expected;
    } cases[] = {
        {1, reference},
        {2, reference.mirrored(true, false)},
        {3, reference.transformed(QTransform().rotate(180))},
        {4, reference.mirrored(false, true)},
        {5, reference.transformed(QTransform().rotate(90)).mirrored(true, false)},
        {6, reference.transformed(QTransform().rotate(90))},
        {7, reference.transformed(QTransform().rotate(270)).mirrored(true, false)},
        {8, reference.transformed(QTransform().rotate(270))},
    };
    for (const auto& sample : cases)
        EXPECT_TRUE(testkit::PixelsMatch(ToQImage(Orient(image, sample.orientation)), sample.expected))
            << sample.orientation;
}

} // namespace
} // namespace tessaly::viewer
