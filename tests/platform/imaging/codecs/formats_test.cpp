#include "platform/imaging/depth.h"
#include "tests/platform/imaging/codecs/samples.h"

namespace tessaly::imaging {
namespace {

using enum Format;
using testing::HasSubstr;

constexpr double kRounding = 0.6;
constexpr double kLossy = 8;

struct Written {
    Format format;
    std::vector<int> depths;
    const char* identified; ///< ImageMagick's names of the format and the compression
    double tolerance = 0;
    Format reported = format;
};

TEST(Formats, WritesEveryDepthSoThatOthersReadIt)
{
    const std::vector<int> all{1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32};
    const Written cases[] = {
        {Png, {1, 2, 4, 8, 24, 32}, "PNG Zip"},
        {Gif, {1, 2, 3, 4, 5, 6, 7, 8}, "GIF LZW"},
        {Tiff, all, "TIFF None", kRounding},
        {TiffLzw, all, "TIFF LZW", kRounding},
        {Ccitt, {1}, "TIFF"},
        {CcittGroup3OneD, {1}, "TIFF Fax"},
        {CcittGroup3TwoD, {1}, "TIFF Fax"},
        {CcittGroup4, {1}, "TIFF Group4"},
        {ExifRgb, {24}, "TIFF None"},
        {ExifYCbCr, {24}, "TIFF None", kLossy},
        {Jpeg, {8, 24}, "JPEG", kLossy},
        {Jpeg444, {24}, "JPEG", kLossy},
        {Jpeg420, {24}, "JPEG", kLossy},
        {ExifJpeg, {24}, "JPEG", kLossy},
        {ExifJpeg420, {24}, "JPEG", kLossy},
        {TiffJpeg, {8, 24}, "TIFF JPEG", kLossy},
        {TiffJpeg444, {24}, "TIFF JPEG", kLossy},
        {TiffJpeg420, {24}, "TIFF JPEG", kLossy},
    };
    for (const Written& test : cases) {
        for (const int depth : test.depths) {
            SCOPED_TRACE(testing::Message() << "format " << int(test.format) << ", depth " << depth);
            const Bitmap bitmap = SampleBitmap(depth);
            const QByteArray file = Encode(bitmap, {.format = test.format, .bitsPerPixel = depth});
            const bool gray = test.tolerance == kLossy && depth == 8;
            const QImage expected = (gray ? ToGrayscale(bitmap) : bitmap).Image();

            // ImageMagick converts uncompressed YCbCr twice.
            const QByteArray forOthers =
                test.format == ExifYCbCr ? Shell("cat > $file; tiff2rgba $file $file.2; cat $file.2", file)
                                         : file;
            EXPECT_LE(Difference(ReadIndependently(forOthers), expected), test.tolerance);
            if (depth == test.depths.back()) {
                EXPECT_THAT(Shell("identify -format '%m %C' -", file).data(), HasSubstr(test.identified));
            }
            EXPECT_EQ(ReadFileInfo(file).format, test.reported);
            EXPECT_EQ(ReadFileInfo(file).bitsPerPixel, depth);
            EXPECT_LE(Difference(Decode(file).Image(), expected), test.tolerance == kLossy ? kLossy : 0);
        }
    }
}

struct Foreign {
    QString command;
    Format format;
    int depth;
    const char* compression;
    double tolerance = kRounding;
};

void ExpectRead(std::initializer_list<Foreign> cases)
{
    for (const Foreign& test : cases) {
        SCOPED_TRACE(qPrintable(test.command));
        const QByteArray file = Shell(test.command);
        const QImage expected = ReadIndependently(file);

        const FileInfo info = ReadFileInfoAt(testkit::WriteFile(testkit::HomePath("wrong.bmp"), file));
        EXPECT_EQ(info.format, test.format);
        EXPECT_EQ(info.size, expected.size());
        EXPECT_EQ(info.bitsPerPixel, test.depth);
        EXPECT_EQ(info.compression, test.compression);

        std::vector<int> progress;
        const Bitmap bitmap = Decode(file, {.progress = [&](int percent) { progress.push_back(percent); }});
        EXPECT_EQ(bitmap.BitsPerPixel(), test.depth);
        EXPECT_LE(Difference(Appearance(bitmap), expected), test.tolerance);
        EXPECT_TRUE(std::ranges::is_sorted(progress) && !progress.empty() && progress.back() == 100);
    }
}

const QString kFading = "photo -alpha set -channel A -fx i/w +channel ";
const QString kWithHole =
    "photo -depth 1 +antialias -fill blue -draw 'rectangle 5,5 20,20' -transparent blue ";
const QString kBilevel = "photo pgm:- | pgmtopbm -threshold | ";

TEST(Formats, ReadsJpegFiles)
{
    ExpectRead({
        {"photo ppm:- | cjpeg -sample 1x1", Jpeg444, 24, "JPEG"},
        {"photo ppm:- | cjpeg -sample 2x1 -restart 1", Jpeg, 24, "JPEG"},
        {"photo ppm:- | cjpeg -progressive", Jpeg420, 24, "JPEG"},
        {"photo ppm:- | cjpeg -arithmetic", Jpeg420, 24, "JPEG"},
        {"photo ppm:- | cjpeg -grayscale", Jpeg, 8, "JPEG"},
        {"photo -colorspace CMYK -sampling-factor 1x1 jpg:-", Jpeg444, 24, "JPEG", 1},
        // Exif data first, as a camera writes it, and after the JFIF segment, as other programs add it.
        {"photo ppm:- | cjpeg -sample 2x1 | exiftool -JFIF:all= -ExifVersion=0220 -", ExifJpeg, 24, "JPEG"},
        {"photo ppm:- | cjpeg -sample 1x1 | exiftool -JFIF:all= -ExifVersion=0220 -", ExifJpeg, 24, "JPEG"},
        {"photo ppm:- | cjpeg | exiftool -JFIF:all= -ExifVersion=0220 -", ExifJpeg420, 24, "JPEG"},
        {"photo ppm:- | cjpeg -grayscale | exiftool -JFIF:all= -ExifVersion=0220 -", Jpeg, 8, "JPEG"},
        {"photo ppm:- | cjpeg -sample 2x1 | exiftool -ExifVersion=0220 -", Jpeg, 24, "JPEG"},
    });
}

TEST(Formats, ReadsPngAndGifFiles)
{
    ExpectRead({
        {"photo -interlace PNG png24:-", Png, 24, "Deflate"},
        {"photo png48:-", Png, 24, "Deflate"},
        {kBilevel + "pnmtopng -interlace", Png, 1, "Deflate"},
        {"photo pgm:- | pamdepth 3 | pamtopng", Png, 2, "Deflate"},
        {"photo pgm:- | pamdepth 65535 | pamtopng", Png, 8, "Deflate"},
        {"photo pgm:- | pamdepth 15 | pamtopng -transparent=white", Png, 4, "Deflate"},
        {"photo ppm:- | pamdepth 65535 | pamtopng -transparent=white", Png, 32, "Deflate"},
        {kWithHole + "png8:-", Png, 8, "Deflate"},
        {kWithHole + "png24:-", Png, 24, "Deflate"},
        {kFading + "png64:-", Png, 32, "Deflate"},
        {kFading + "-colorspace Gray png:-", Png, 32, "Deflate"},
        {"photo pgm:- | pamdepth 3 > $file; photo ppm:- | pamdepth 2 | pnmtopng -alpha=$file", Png, 32,
         "Deflate"},
        {kBilevel + "pamtogif", Gif, 1, "LZW"},
        {"photo pgm:- | pamtogif -interlace", Gif, 8, "LZW"},
        {kWithHole + "'(' +clone -flip ')' gif:-", Gif, 3, "LZW"},
    });
}

TEST(Formats, ReadsTiffFiles)
{
    const QString copied = " > $file; tiffcp %1 $file $file.2; cat $file.2";
    const QString pillow = "photo ppm:$file; /usr/bin/python3 -c 'import sys; from PIL import Image; "
                           "Image.open(sys.argv[1]).convert(\"%1\").save(sys.argv[1], \"TIFF\", "
                           "compression=\"%2\")' $file; cat $file";
    ExpectRead({
        {"photo -compress None -endian MSB -depth 16 tif:-", Tiff, 24, "None"},
        {"photo -compress Zip tiff64:-", Tiff, 24, "AdobeDeflate"},
        {"photo ppm:- | pamdepth 3 | pamdepth 255 | pnmtotiff -lzw > $file; cat $file", TiffLzw, 8, "LZW"},
        {"photo -compress RLE -colorspace Gray -depth 12 tif:-", TiffPackBits, 8, "RLE"},
        {"photo pgm:- | pnmtotiff -miniswhite > $file; cat $file", Tiff, 8, "None"},
        {"photo -compress None -colorspace CMYK tif:-", TiffCmyk, 24, "None"},
        {"photo -compress RLE -colorspace CMYK tif:-", TiffPackBitsCmyk, 24, "RLE"},
        {kFading + "-compress None -define tiff:alpha=associated tif:-", Tiff, 32, "None"},
        {kFading + "-compress None -colorspace Gray tif:-", Tiff, 32, "None"},
        {"photo tif:-" + copied.arg("-c none -t -w 32 -l 16"), Tiff, 24, "None"},
        {"photo tif:-" + copied.arg("-c lzw -p separate -r 7"), TiffLzw, 24, "LZW"},
        {"photo tif:-" + copied.arg("-c jpeg -r 16"), TiffJpeg420, 24, "JPEG"},
        {kBilevel + "pnmtotiff" + copied.arg("-c g4 -t -w 16 -l 16"), CcittGroup4, 1, "CCITT"},
        {kBilevel + "pnmtotiff" + copied.arg("-c g3:2d -f lsb2msb"), CcittGroup3TwoD, 1, "CCITT"},
        {kBilevel + "pnmtotiff -g3 > $file; cat $file", CcittGroup3OneD, 1, "CCITT"},
        {pillow.arg("1", "tiff_ccitt"), Ccitt, 1, "CCITT"},
        {"photo -compress None -orient RightTop tif:-", Tiff, 24, "None"},
        {"photo -compress None -depth 8 tif:- | exiftool -ExifVersion=0220 -", ExifRgb, 24, "None"},
        {"photo -compress None -depth 16 tif:- | exiftool -ExifVersion=0220 -", Tiff, 24, "None"},
        {"photo -compress None -depth 8 tif:-" + copied.arg("-p separate") +
             " | exiftool -ExifVersion=0220 -",
         Tiff, 24, "None"},
    });
}

TEST(Formats, TellsOfPicturesThatHangBelowATiffFilesFirst)
{
    QByteArray file = Encode(SampleBitmap(24), {.format = Format::Tiff});
    EXPECT_FALSE(ReadFileInfo(file).hasMorePictures);

    const QByteArray planarConfiguration = QByteArray::fromHex("1c01 0300 01000000 01000000");
    const QByteArray subdirectory = QByteArray::fromHex("4a01 0400 01000000") + file.mid(4, 4);
    EXPECT_TRUE(ReadFileInfo(file.replace(planarConfiguration, subdirectory)).hasMorePictures);
}

TEST(Formats, ReadsYCbCrTiffFiles)
{
    for (const auto& [compression, format] : {std::pair{"raw", TiffYCbCr}, {"packbits", TiffPackBitsYCbCr}}) {
        const QByteArray file =
            Shell(QString(R"(photo ppm:$file; /usr/bin/python3 -c 'import sys; from PIL import Image
Image.open(sys.argv[1]).convert("YCbCr").save(sys.argv[1], "TIFF", compression="%1")' $file; cat $file)")
                      .arg(compression));
        EXPECT_EQ(ReadFileInfo(file).format, format);
        EXPECT_LE(Difference(Decode(file).Image(), SampleBitmap(24).Image()), 2);
    }
}

TEST(Formats, PlacesAGifFrameOnItsScreen)
{
    const QByteArray file = Shell(kWithHole + "-repage 100x60+9+4 gif:-");
    const QImage expected = QImage::fromData(Shell("convert - -background none -flatten png32:-", file));
    EXPECT_EQ(Difference(Appearance(Decode(file)), expected), 0);
}

TEST(Formats, WritesTheTransparentColorAndInterlacing)
{
    for (const auto& [format, depth] : {std::pair{Gif, 1}, {Gif, 8}, {Png, 1}, {Png, 4}, {Png, 24}}) {
        SCOPED_TRACE(testing::Message() << "format " << int(format) << ", depth " << depth);
        Bitmap bitmap = SampleBitmap(depth);
        bitmap.transparentColor = {.color = bitmap.Pixel({30, 20})};
        const QByteArray file = Encode(bitmap, {.format = format, .interlaced = true});

        EXPECT_EQ(Difference(ReadIndependently(file), Appearance(bitmap)), 0);
        const Bitmap decoded = Decode(file);
        EXPECT_EQ(decoded.TransparentRgb(), bitmap.TransparentRgb());
        EXPECT_TRUE(decoded.interlaced && ReadFileInfo(file).interlaced);
        EXPECT_FALSE(ReadFileInfo(Encode(decoded, {.format = format})).interlaced);
    }
}

TEST(Formats, ChoosesTheNearestDepthAndRefusesWhatItCannotWrite)
{
    const auto depthAs = [](const Bitmap& bitmap, Format format) {
        return ReadFileInfo(Encode(bitmap, {.format = format})).bitsPerPixel;
    };
    EXPECT_EQ(depthAs(SampleBitmap(5), Png), 8);
    EXPECT_EQ(depthAs(SampleBitmap(24), Gif), 8);
    EXPECT_EQ(depthAs(SampleBitmap(32), Jpeg), 24);
    EXPECT_EQ(depthAs(SampleBitmap(8), Jpeg), 24);
    EXPECT_EQ(depthAs(ToGrayscale(SampleBitmap(8)), Jpeg), 8);

    const Bitmap bitmap = SampleBitmap(24);
    EXPECT_EQ(StatusOf([&] { Encode(bitmap, {.format = Jpeg, .bitsPerPixel = 16}); }),
              Status::UnsupportedDepth);
    EXPECT_EQ(StatusOf([&] { Encode({}, {.format = Jpeg}); }), Status::NoBitmap);
    for (const Format format : {Cmp, WinfaxGroup4, Awd, TiffCmyk})
        EXPECT_EQ(StatusOf([&] { Encode(bitmap, {.format = format}); }), Status::UnsupportedFormat);
}

TEST(Formats, WritesTiffFilesOfManyStrips)
{
    const Bitmap bitmap = Decode(Shell("photo -resize 1500% png24:-"));
    for (const Format format : {TiffLzw, TiffJpeg420}) {
        const QByteArray file = Encode(bitmap, {.format = format});
        EXPECT_LE(Difference(ReadIndependently(file), bitmap.Image()), format == TiffLzw ? 0 : kLossy);
    }
}

TEST(Formats, GivesUpOnlyAboveTheLimit)
{
    const Bitmap bitmap = Decode(Shell("photo -resize 1000% png24:-"));
    for (const Format format : {Jpeg, Png, Gif, TiffLzw}) {
        SCOPED_TRACE(int(format));
        const QByteArray file = Encode(bitmap, {.format = format});
        EXPECT_EQ(Encode(bitmap, {.format = format, .abandonAbove = file.size()}), file);

        int reached = 0;
        const EncodeOptions options{.format = format,
                                    .abandonAbove = file.size() / 10,
                                    .progress = [&](int percent) { reached = percent; }};
        EXPECT_EQ(StatusOf([&] { Encode(bitmap, options); }), Status::Abandoned);
        EXPECT_LT(reached, 90);
    }
}

} // namespace
} // namespace tessaly::imaging
