#include "tests/platform/imaging/codecs/samples.h"

namespace tessaly::imaging {
namespace {

QByteArray Tagged(const QByteArray& file, const QString& tags)
{
    return Shell("exiftool -q -n " + tags + " -", file);
}

QByteArray Tags(const QByteArray& file, const QString& tags)
{
    return Shell("exiftool -n -T " + tags + " -", file).trimmed();
}

TEST(Jpeg, FactorIsHalfTheLinearQuality)
{
    const Bitmap bitmap = SampleBitmap(24);
    EXPECT_EQ(Encode(bitmap, {.format = Format::Jpeg, .factor = 15}),
              Shell("photo ppm:- | cjpeg -quality 85 -sample 2x1"));
    EXPECT_EQ(Encode(bitmap, {.format = Format::Jpeg444, .factor = -3}),
              Shell("photo ppm:- | cjpeg -quality 98 -sample 1x1"));

    const QByteArray progressive =
        Encode(bitmap, {.format = Format::Jpeg420, .factor = 100, .progressive = true});
    EXPECT_EQ(progressive, Shell("photo ppm:- | cjpeg -quality 25 -baseline -progressive"));
    EXPECT_TRUE(ReadFileInfo(progressive).progressive && Decode(progressive).progressive);
}

TEST(Jpeg, CameraFilesAreUprightPlainJpegs)
{
    const QByteArray plain = Shell("photo ppm:- | cjpeg -sample 2x1");
    for (const auto& [orientation, order] : {std::pair{2, "II"}, {3, "MM"}, {6, "II"}, {7, "MM"}}) {
        SCOPED_TRACE(orientation);
        const QByteArray file =
            Tagged(plain, QString("-ExifByteOrder=%1 -Orientation=%2").arg(order).arg(orientation));
        const QImage expected = ReadIndependently(file);
        const FileInfo info = ReadFileInfo(file);
        EXPECT_EQ(info.format, Format::Jpeg);
        EXPECT_EQ(info.formatName, "JPEG");
        EXPECT_EQ(info.size, expected.size());
        EXPECT_EQ(Difference(Decode(file).Image(), expected), 0);
    }
}

TEST(Jpeg, DecodesSmallButNeverSmallerThanTheFit)
{
    const QByteArray file = Tagged(Shell("photo -resize 800x400! jpg:-"), "-Orientation=6");
    const std::pair<QSize, QSize> cases[] = {
        {{10, 10}, {50, 100}},    {{999, 100}, {50, 100}},  {{999, 101}, {100, 200}},
        {{200, 999}, {200, 400}}, {{201, 999}, {400, 800}}, {{}, {400, 800}},
    };
    for (const auto& [box, expected] : cases)
        EXPECT_EQ(Decode(file, {.fitInside = box}).Size(), expected) << box;
}

TEST(Jpeg, CarriesMetadataOverForTheNewPixels)
{
    const QByteArray thumbnail = Shell("photo -resize 20x20 jpg:- | tee $file");
    Shell(R"(/usr/bin/python3 -c 'import sys; from PIL import ImageCms as c
sys.stdout.buffer.write(c.ImageCmsProfile(c.createProfile("sRGB")).tobytes())' > $file.icc)");
    const QByteArray source = Tagged(
        Shell("photo jpg:-"), "-Model=Pinhole -EXIF:Orientation=6 -XMP-tiff:Orientation=6 -XMP:Title=Rose "
                              "-ExifImageWidth=69 \"-ThumbnailImage<=$file\" \"-ICC_Profile<=$file.icc\"");
    ASSERT_TRUE(source.contains(thumbnail));

    const QByteArray saved = Encode(Decode(source), {.format = Format::Jpeg, .metadataSource = source});
    EXPECT_EQ(Tags(saved, "-Model -Title -ColorSpaceData -EXIF:Orientation -XMP:Orientation -ExifImageWidth "
                          "-ThumbnailLength"),
              "Pinhole\tRose\tRGB\t1\t1\t45\t-");
    EXPECT_FALSE(saved.contains(thumbnail));
    EXPECT_EQ(ReadIndependently(saved).size(), kSampleSize.transposed());

    const QByteArray gray =
        Encode(Decode(source), {.format = Format::Jpeg, .bitsPerPixel = 8, .metadataSource = source});
    EXPECT_EQ(Tags(gray, "-Model -ColorSpaceData"), "Pinhole\t-");

    const QByteArray cut = source.left(30);
    EXPECT_EQ(StatusOf([&] { Encode(SampleBitmap(24), {.format = Format::Jpeg, .metadataSource = cut}); }),
              Status::Ok);
}

TEST(Jpeg, CarriesCaptionsAndCommentsButNoThumbnail)
{
    const QByteArray thumbnail = Shell("photo -resize 20x20 jpg:- | tee $file");
    const QByteArray moreThanOneSegment(70001, 'c');
    const QByteArray prefix("Photoshop 3.0\0", 14);
    // The other program replaces a thumbnail, but adds none.
    const QByteArray placeholder = QByteArray::fromHex("ffed003c") + prefix +
                                   QByteArray::fromHex("3842494d040c000000000020") + QByteArray(32, '\1');
    const QByteArray source =
        Tagged(Shell("photo jpg:-").insert(2, placeholder),
               "-q -m -Comment=Sunday -IPTC:Keywords=rose -CopyrightFlag=1 \"-PhotoshopThumbnail<=$file\" "
               "-IPTC:Caption-Abstract=" +
                   moreThanOneSegment);
    ASSERT_TRUE(source.contains(thumbnail));

    const QByteArray saved = Encode(Decode(source), {.format = Format::Jpeg, .metadataSource = source});
    EXPECT_EQ(Tags(saved, "-Comment -IPTC:Keywords -CopyrightFlag"), "Sunday\trose\t1");
    EXPECT_TRUE(Tags(saved, "-Caption-Abstract") == moreThanOneSegment);
    EXPECT_FALSE(saved.contains(thumbnail));
}

TEST(Jpeg, FindsItsOrientationBehindStrayBytesAndAMillionSegments)
{
    const QByteArray clutter = QByteArray::fromHex("ffe10002").repeated(1'000'000) + "stray\xFF\xFF";
    const QByteArray file = Tagged(Shell("photo jpg:-"), "-Orientation=6").insert(2, clutter);
    EXPECT_EQ(Decode(file).Size(), kSampleSize.transposed());
}

TEST(Jpeg, ExifFormatsHaveExifData)
{
    for (const Format format : {Format::ExifJpeg, Format::ExifRgb, Format::ExifYCbCr})
        EXPECT_EQ(Tags(Encode(SampleBitmap(24), {.format = format}), "-ExifVersion -ColorSpace"), "0220\t1");
    EXPECT_EQ(Tags(Encode(SampleBitmap(24), {.format = Format::ExifJpeg}), "-validate -ExifImageHeight"),
              "0 0 0\t45");
}

TEST(Jpeg, ForgivesWhatLosesNoPixels)
{
    const QByteArray sound = Shell("photo ppm:- | cjpeg");
    const qsizetype tables = sound.indexOf("\xFF\xDB");
    const QByteArray senselessExif("\xFF\xE1\x00\x12"
                                   "Exif\0\0II*\0\xF0\xFF\xFF\xFF\xFF\xFF",
                                   20);
    const QByteArray cases[] = {
        QByteArray(sound).insert(tables, "stray"),
        QByteArray(sound).insert(tables, senselessExif),
        QByteArray(sound).insert(sound.size() - 2, QByteArray(40, '\0')),
        sound + "a film that follows the picture",
        sound.chopped(2),
    };
    for (const QByteArray& file : cases)
        EXPECT_EQ(Decode(file).Image(), Decode(sound).Image());
}

} // namespace
} // namespace tessaly::imaging
