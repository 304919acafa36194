#include "shared/picture/crc32.h"
#include "shared/picture/format_table.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

using imaging::Format;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

TEST(FormatTable, FormatsOutsideItStillNameFiles)
{
    EXPECT_EQ(GetFormatDescription(Format::Gif), "Unknown format");
    EXPECT_EQ(GetFormatExtension(Format::Gif), "");
    EXPECT_EQ(GetFileNameExtension(Format::Gif), "GIF");
    EXPECT_EQ(GetFileNameExtension(Format::TiffLzw), "TIF");
    EXPECT_EQ(GetFileNameExtension(Format::Jpeg420), "JPG");
    EXPECT_EQ(GetSharedFileExtension(Format::Gif), "GIF");
}

// A camera's photo is an Exif JPEG, whose files are named as the table has it, whichever sampling it has.
TEST(FormatTable, AnExifJpegIsShownAndNamedAsSuch)
{
    for (const Format format : {Format::ExifJpeg, Format::ExifJpeg420}) {
        const Format shown = NormalizeFormatCode(format);
        EXPECT_EQ(shown, Format::ExifJpeg);
        EXPECT_EQ(GetFormatDescription(shown), "Exif JPEG  (EXF)");
        EXPECT_EQ(GetFormatExtension(shown), "EXF");
        EXPECT_TRUE(IsQualityFormat(shown));
        EXPECT_EQ(GetFileNameExtension(format), "EXF");
        // Other programs are handed it as a JPEG file.
        EXPECT_EQ(GetSharedFileExtension(format), "JPG");
        EXPECT_EQ(SetDefaultExtension("/a/photo", format), "/a/photo.EXF");
        EXPECT_EQ(SetDefaultExtension("/a/photo.", format), "/a/photo.EXF");
        // Saved again under its own name, a photo keeps it.
        EXPECT_EQ(SetDefaultExtension("/a/photo.jpg", format), "/a/photo.jpg");
    }
}

TEST(FormatTable, GivesAPathItsDefaultExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/cat", "/a/cat.JPG"},     {"/a/cat.", "/a/cat.JPG"}, {"/a/cat.png", "/a/cat.png"},
        {"/a.b/cat", "/a.b/cat.JPG"}, {"cat", "cat.JPG"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(SetDefaultExtension(path, Format::Jpeg), expected);
    EXPECT_EQ(SetDefaultExtension("/a/my.cat.png", Format::Jpeg, ExistingExtension::Replace),
              "/a/my.cat.JPG");
    EXPECT_EQ(SetDefaultExtension("/a/cat", Format::Unknown), "/a/cat");
}

TEST(FormatTable, KnowsTheDepthsOfEachFormat)
{
    EXPECT_FALSE(CanSaveFormatDepth(Format::PhotoCd));
    EXPECT_TRUE(CanSaveFormatDepth(Format::Bmp, 16));
    EXPECT_FALSE(CanSaveFormatDepth(Format::Jpeg, 16));
    EXPECT_EQ(DepthToIndex(24), 9);
    EXPECT_EQ(DepthToIndex(12), -1);
    EXPECT_EQ(IndexToDepth(8), 16);
    EXPECT_EQ(IndexToDepth(11), -1);
}

TEST(FormatTable, DialogsOfferEachFormatWithACoderOnce)
{
    const QStringList open = OpenNameFilters();
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0].count("*.TIF"), 1);
    EXPECT_EQ(open[0].count("*.JPEG"), 1);
    EXPECT_FALSE(open[0].contains("GIF"));
    EXPECT_EQ(open[0].count("*.FPX"), 1);
    EXPECT_TRUE(open[0].contains("*.ICA") && open[0].contains("*.RAW"));

    EXPECT_EQ(GetFormatDescription(SortFormatTable().front().format), "CALS Raster Image (CAL)");
    EXPECT_THAT(SaveNameFilters(), Contains("JPEG Bitmap (JPG) (*.JPG)"));
    EXPECT_THAT(SaveNameFilters(),
                IsSupersetOf({"IBM IOCA Group3 1D (*.ICA)", "IBM IOCA Group3 2D (*.ICA)",
                              "IBM IOCA Group4 (*.ICA)", "IBM IOCA Raw Group3 1D (*.RAW)",
                              "IBM IOCA Raw Group3 2D (*.RAW)", "IBM IOCA Raw Group4 (*.RAW)",
                              "FlashPix JPEG (FPX) (*.FPX)", "FlashPix Uncompressed (FPX) (*.FPX)"}));
    EXPECT_THAT(SaveNameFilters(), Not(Contains("Winfax Group4 (*.FXS)")));
    EXPECT_THAT(SaveNameFilters(), Not(Contains("Kodak Photo CD (PCD) (*.PCD)")));
}

TEST(Crc32, GivesTheStandardCheckValue)
{
    EXPECT_EQ(Crc32("123456789"), 0xCBF43926U);
    EXPECT_EQ(Crc32({}), 0U);
}

} // namespace
} // namespace tessaly
