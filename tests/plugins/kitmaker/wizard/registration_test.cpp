#include "platform/base/folders.h"
#include "platform/modules/classes.h"
#include "shared/plugin/plugin_list.h"
#include "shared/plugin_api/plugins.h"
#include "shared/support/machine_settings.h"
#include "tests/kit/kit.h"

#include <QUrl>

namespace tessaly {
namespace {

using namespace testkit;

const QString kPlayerKit = "{41C6B321-E30F-11D0-9475-00A02416ECC4}";

TEST(KitRegistration, ListsTheCommandForAlbumsWithPicturesAndDropsTheOldHelp)
{
    const QString section = "Help/Album";
    const auto entry = [](const QString& path) { return QString(QUrl::toPercentEncoding(path)); };
    const QStringList retired{entry("/opt/tessaly/help/Kitmaker.html"), entry("KITMAKER.HLP"),
                              entry("kitmaker")};
    const QStringList kept{entry("/opt/tessaly/help/kitmaker-tour.html"), entry("help/Export.html"),
                           entry("Kitmaker/index.html")};
    for (const QString& name : retired + kept)
        MachineSettings().WriteString(section, name, "Help");

    ASSERT_EQ(modules::RegisterModule(InstalledFile("plugins/kitmaker.so")), S_OK);

    const QStringList left = MachineSettings().ValueNames(section);
    for (const QString& name : retired)
        EXPECT_FALSE(left.contains(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(left.contains(name)) << name.toStdString();

    const PlugInList list = ReadPlugInList(PlugInCategory::Album);
    const auto command = std::ranges::find(list, kPlayerKit, &CPlugInEntry::name);
    ASSERT_NE(command, list.end());
    EXPECT_EQ(command->text, "&Create Portable Player...");
    EXPECT_TRUE(command->needsPictures);
    EXPECT_EQ(MachineSettings().GetString("CLSID/" + kPlayerKit, "ProgID"), "TSKitmakerStudio.PlugIn");

    const auto created =
        modules::CreateInstance<IAlbumPlugIn>(MachineSettings(), QUuid::fromString(kPlayerKit));
    ASSERT_EQ(created.result, S_OK);
    EXPECT_EQ(created.object->GetName().value, "Tessaly Portable Player");
}

} // namespace
} // namespace tessaly
