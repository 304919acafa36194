#include "platform/base/folders.h"
#include "platform/modules/classes.h"
#include "shared/plugin/plugin_list.h"
#include "shared/support/machine_settings.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

using namespace testkit;

TEST(Registration, TheBuildListsThePlugInsByPathsThatCanMove)
{
    const struct {
        PlugInCategory category;
        const char* text;
        const char* path;
        bool needsPictures;
    } shipped[] = {{PlugInCategory::Album, "&Export to Files...", "plugins/export.so", true},
                   {PlugInCategory::Search, "&Search for Files...", "plugins/diskhunt.so", false},
                   {PlugInCategory::LoadPictures, "From &Camera PC Card...", "plugins/diskhunt.so", false}};
    for (const auto& [category, text, path, needsPictures] : shipped) {
        const PlugInList list = ReadPlugInList(category);
        const auto entry = std::ranges::find(list, QString(text), &CPlugInEntry::text);
        ASSERT_NE(entry, list.end()) << text;
        EXPECT_EQ(entry->needsPictures, needsPictures);
        EXPECT_EQ(MachineSettings().GetString("CLSID/" + entry->name, "InprocServer32"), path);
    }
}

TEST(Registration, FailsWhenTheSettingsCannotBeWritten)
{
    const QString obstacle = WriteFile(QFileInfo(MachineSettings().Path()).path(), "no folder");
    EXPECT_EQ(modules::RegisterModule(InstalledFile("plugins/export.so")), E_FAIL);
    QFile::remove(obstacle);
    EXPECT_EQ(modules::RegisterModule(InstalledFile("plugins/export.so")), S_OK);
}

} // namespace
} // namespace tessaly
