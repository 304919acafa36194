#include "album/app/album_app.h"
#include "album/app/main_frame.h"
#include "platform/modules/classes.h"
#include "resources/menus/album.h"
#include "shared/plugin_api/plugins.h"
#include "shared/support/machine_settings.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/sample_plugin/sample_plugin.h"

namespace tessaly {
namespace {

using namespace testkit;
namespace menu = menus::album;

TEST(PlugInCommands, FollowTheRegistrationAndTheAlbum)
{
    const QString plugIn = RegisterSamplePlugIn();
    const SettingsFile settings = MachineSettings();
    settings.RemoveSection("PlugIns");
    for (const QString category : {"Album", "Retouch", "LoadPictures", "Search"})
        settings.WriteString("PlugIns/" + category, plugIn, "Sample " + category);
    settings.WriteString("PlugIns/Album/" + plugIn, kNeedsPicturesValue, "1");
    settings.WriteString("PlugIns/Album", modules::ClassIdText(kWebPublishClass), "Web");
    WritePhoto(HomePath("card/a.jpg"));

    TestLibrary library;
    library.AddDeletedPicturesAlbum();
    CAlbumApp app;
    ASSERT_EQ(app.LoadAlbum(library.Path(), library.AddAlbum("Trip"), false), S_OK);
    CommandSet& commands = app.Frame()->Commands();
    EXPECT_TRUE(commands.Action(menu::PublishOnWeb)->isVisible());
    EXPECT_FALSE(commands.Action(menu::CreatePortablePlayer)->isVisible());

    const auto enabledSamples = [&] {
        QMap<QString, QAction*> found;
        for (const MenuId id : {menu::AlbumMenu, menu::PictureMenu, menu::LoadPicturesMenu}) {
            emit commands.Menu(id)->aboutToShow();
            for (QAction* action : commands.Menu(id)->actions()) {
                if (action->isEnabled() && action->text().startsWith("Sample "))
                    found.insert(action->text().section(' ', 1), action);
            }
        }
        return found;
    };
    ASSERT_EQ(enabledSamples().keys().join(' '), "LoadPictures Search");
    enabledSamples()["Search"]->trigger();
    EXPECT_EQ(enabledSamples().keys().join(' '), "Album LoadPictures Retouch Search");

    EXPECT_EQ(app.LoadPictures(plugIn, {{"Folder", HomePath("card")}}), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return app.Document().Pictures().Count() == 2; }));

    ASSERT_EQ(app.LoadAlbum(library.Path(), kDeletedPicturesAlbumId, false), S_OK);
    EXPECT_THAT(enabledSamples().keys(), testing::IsEmpty());
}

} // namespace
} // namespace tessaly
