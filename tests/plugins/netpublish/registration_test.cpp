#include "platform/modules/classes.h"
#include "shared/plugin/plugin_list.h"
#include "shared/plugin_api/plugins.h"
#include "shared/support/machine_settings.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

TEST(WebRegistration, ListsTheCommandForAlbumsWithPictures)
{
    const QString classId = "{65120083-FD1A-11D0-9475-00A02416ECC4}";
    const PlugInList list = ReadPlugInList(PlugInCategory::Album);
    const auto entry = std::ranges::find(list, classId, &CPlugInEntry::name);
    ASSERT_NE(entry, list.end());
    EXPECT_EQ(entry->text, "Publish on the &Web...");
    EXPECT_TRUE(entry->needsPictures);
    EXPECT_EQ(MachineSettings().GetString("CLSID/" + classId, "InprocServer32"), "plugins/netpublish.so");
    EXPECT_EQ(MachineSettings().GetString("CLSID/" + classId, "ProgID"), "TSNetPublishStudio.PlugIn");

    const auto created = modules::CreateInstance<IAlbumPlugIn>(MachineSettings(), QUuid::fromString(classId));
    ASSERT_EQ(created.result, S_OK);
    EXPECT_EQ(created.object->GetName().value, "Tessaly Web Publish");
}

} // namespace
} // namespace tessaly
