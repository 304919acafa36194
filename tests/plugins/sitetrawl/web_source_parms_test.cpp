#include "plugins/websource/web_source_parms.h"

#include "shared/support/profile.h"
#include "tests/kit/kit.h"
#include "tests/plugins/websource_kit/web_source_kit.h"

namespace tessaly {
namespace {

using websource_kit::kSection;

TEST(WebSourceParms, KeepInTheSettingsWhetherPicturesGoIntoTheDatabase)
{
    WebSourceParms saved;
    saved.SetStorage({.storeFileRefs = false, .storeThumbnails = false});
    saved.checkUpdates = true;
    saved.SaveCheckUpdates();
    saved.SaveStorage();
    const SettingsFile profile = Profile();
    EXPECT_EQ(profile.FindInt(kSection, "StoreInDB"), 1);
    EXPECT_EQ(profile.FindInt(kSection, "StoreThumbs"), 0);
    EXPECT_EQ(profile.FindInt(kSection, "CheckUpdates"), 1);

    WebSourceParms loaded;
    loaded.Load();
    EXPECT_FALSE(loaded.Storage().storeFileRefs);
    EXPECT_FALSE(loaded.storeThumbnails);
    EXPECT_TRUE(loaded.checkUpdates);
}

TEST(WebSourceParms, TakeFromAMapOnlyValuesOfTheirOwnType)
{
    WebSourceParms sent;
    sent.SetStorage({.storeFileRefs = false, .storeThumbnails = false});
    sent.checkUpdates = true;
    sent.limits.maxImages = 7;
    QVariantMap map;
    sent.ToMap(map);
    EXPECT_EQ(map.value("StoreFileRefs"), QVariant(false));
    EXPECT_EQ(map.value("StoreThumbnails"), QVariant(false));
    EXPECT_EQ(map.value("CheckUpdates"), QVariant(true));

    WebSourceParms received;
    received.TakeFrom(map);
    EXPECT_FALSE(received.storeFileRefs);
    EXPECT_FALSE(received.storeThumbnails);
    EXPECT_TRUE(received.checkUpdates);
    EXPECT_EQ(received.limits.maxImages, 7);

    WebSourceParms kept;
    kept.TakeFrom({{"StoreFileRefs", 0}, {"StoreThumbnails", "no"}, {"CheckUpdates", 1}});
    EXPECT_TRUE(kept.storeFileRefs);
    EXPECT_TRUE(kept.storeThumbnails);
    EXPECT_FALSE(kept.checkUpdates);
}

} // namespace
} // namespace tessaly
