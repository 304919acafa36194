#include "printing/core/print_settings.h"
#include "shared/support/profile.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

TEST(PrintSettings, AreStoredUnderTheirKeysAndCheckedWhenRead)
{
    PrintSettings settings{.layout = LayoutType::PhotoPaper,
                           .allPictures = false,
                           .pageHeaderText = "Été",
                           .dataFields = {{DataFieldId::Memo1}},
                           .grid = {3, 4, {5, 6}, {7, 8, 9, 10}},
                           .paperTemplate = 11,
                           .templateAdjustment = {-1, 2}};
    settings.reportFont.color = qRgb(1, 2, 3);
    WritePrintSettings(settings, {});
    EXPECT_TRUE(ReadPrintSettings({}) == settings);
    const SettingsFile profile = Profile();
    EXPECT_EQ(profile.FindInt("Printing", "MarginRight"), 9);
    EXPECT_EQ(profile.FindInt("Printing/DataFields", "Field0"), 8);

    const FixedSettings fixed =
        Fixed::PictureChoice | Fixed::NoHeader | Fixed::NoDataFields | Fixed::NoReport;
    const PrintSettings restricted = ReadPrintSettings(fixed);
    EXPECT_TRUE(restricted.allPictures && !restricted.pageHeader && !restricted.printDataFields);
    WritePrintSettings(restricted, fixed);
    EXPECT_TRUE(ReadPrintSettings({}) == settings);

    for (const auto& [key, value] : {std::pair("KodakMedia", 12),
                                     {"PicCopies", 0},
                                     {"PicsHoriz", -3},
                                     {"Layout", 4},
                                     {"FirstPage", 5},
                                     {"LastPage", 2}})
        profile.WriteInt("Printing", key, value);
    const PrintSettings read = ReadPrintSettings({});
    EXPECT_EQ(
        std::tuple(read.paperTemplate, read.pictureCopies, read.grid.across, read.layout, read.lastPage),
        std::tuple(0, 1, 1, LayoutType::Grid, 5));
}

} // namespace
} // namespace tessaly
