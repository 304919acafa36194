#include "plugins/websource/web_limits.h"

#include "shared/support/profile.h"
#include "tests/kit/kit.h"
#include "tests/plugins/websource_kit/web_source_kit.h"

#include <limits>

namespace tessaly {
namespace {

using websource_kit::kSection;

TEST(WebLimits, KeepKilobytesInTheSettingsAndBytesInMemory)
{
    const WebLimits saved{.maxTime = 5, .maxImages = 20, .maxImagesSize = 1536, .minImagesSize = -1};
    saved.Save();
    const SettingsFile profile = Profile();
    EXPECT_EQ(profile.GetString(kSection, "PicMaxSizeStr"), "      1.50");
    EXPECT_EQ(profile.GetString(kSection, "PicMinSizeStr"), "     -1.00");
    EXPECT_EQ(profile.FindInt(kSection, "XMinutes"), 5);
    EXPECT_EQ(profile.FindInt(kSection, "XPics"), 20);

    WebLimits loaded;
    loaded.Load();
    EXPECT_EQ(loaded.maxTime, 5);
    EXPECT_EQ(loaded.maxImages, 20);
    EXPECT_EQ(loaded.maxImagesSize, 1536);
    EXPECT_EQ(loaded.minImagesSize, -1);

    // As the C library reads them: a number where there is one, else 0.
    profile.WriteString(kSection, "PicMaxSizeStr", "12.5kB");
    profile.WriteString(kSection, "PicMinSizeStr", "");
    loaded.Load();
    EXPECT_EQ(loaded.maxImagesSize, 12.5 * 1024);
    EXPECT_EQ(loaded.minImagesSize, 0);

    // What the wizard could not have been given reads as what was there.
    profile.WriteInt(kSection, "XMinutes", 1'000'001);
    profile.WriteInt(kSection, "XPics", -3);
    profile.WriteString(kSection, "PicMaxSizeStr", "2000000000");
    profile.WriteString(kSection, "PicMinSizeStr", "-2");
    loaded.Load();
    EXPECT_EQ(loaded.maxTime, 5);
    EXPECT_EQ(loaded.maxImages, 20);
    EXPECT_EQ(loaded.maxImagesSize, 12.5 * 1024);
    EXPECT_EQ(loaded.minImagesSize, 0);
}

TEST(WebLimits, TakeFromAMapOnlyNumbers)
{
    QVariantMap map;
    WebLimits{.maxTime = 3, .maxImages = 4, .maxImagesSize = 1024, .minImagesSize = -1}.ToMap(map);
    const WebLimits copied = WebLimits::FromMap(map);
    EXPECT_EQ(copied.maxTime, 3);
    EXPECT_EQ(copied.maxImages, 4);
    EXPECT_EQ(copied.maxImagesSize, 1024);
    EXPECT_EQ(copied.minImagesSize, -1);

    const WebLimits kept = WebLimits::FromMap(
        {{"MaxTime", "ten"}, {"MaxImages", 2.5}, {"MaxImagesSize", QStringList()}, {"MinImagesSize", 512}});
    EXPECT_EQ(kept.maxTime, 0);
    EXPECT_EQ(kept.maxImages, 0);
    EXPECT_EQ(kept.maxImagesSize, -1); // no limit, rather than one of 0 bytes
    EXPECT_EQ(kept.minImagesSize, 512);

    const WebLimits none = WebLimits::FromMap({});
    EXPECT_EQ(none.maxImagesSize, -1);
    EXPECT_EQ(none.minImagesSize, -1);
}

TEST(WebLimits, ATimeLimitTooLongForTheClockIsNone)
{
    EXPECT_TRUE(WebLimits{.maxTime = 0}.Deadline().isForever());
    EXPECT_TRUE(WebLimits{.maxTime = std::numeric_limits<int>::max()}.Deadline().isForever());
    const qint64 left = WebLimits{.maxTime = 5}.Deadline().remainingTime();
    EXPECT_GT(left, 4 * 60 * 1000);
    EXPECT_LE(left, 5 * 60 * 1000);
}

} // namespace
} // namespace tessaly
