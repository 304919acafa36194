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

#include <QTimer>

namespace tessaly {
namespace {

using namespace testkit;
namespace menu = menus::album;

/// The sample plug-in, listed under each kind as "Sample <kind>".
QString RegisterSamples()
{
    const QString plugIn = RegisterSamplePlugIn();
    const SettingsFile settings = MachineSettings();
    settings.RemoveSection("PlugIns");
    for (const QString category : {"Album", "Retouch", "LoadPictures", "Search"})
        settings.WriteString("PlugIns/" + category, plugIn, "Sample " + category);
    settings.WriteString("PlugIns/Album/" + plugIn, kNeedsPicturesValue, "1");
    settings.WriteString("PlugIns/Album", modules::ClassIdText(kWebPublishClass), "Web");
    WritePhoto(HomePath("card/a.jpg"));
    return plugIn;
}

QAction* FindSample(CommandSet& commands, MenuId menuId, const QString& kind)
{
    emit commands.Menu(menuId)->aboutToShow();
    for (QAction* action : commands.Menu(menuId)->actions()) {
        if (action->text() == "Sample " + kind)
            return action;
    }
    return nullptr;
}

TEST(PlugInCommands, FollowTheRegistrationAndTheAlbum)
{
    const QString plugIn = RegisterSamples();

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

TEST(PlugInCommands, ARunThatDispatchesEventsItselfKeepsTheAlbumBusy)
{
    const QString plugIn = RegisterSamples();
    TestLibrary library;
    library.AddDeletedPicturesAlbum();
    const QString tripId = library.AddAlbum("Trip");
    const QString otherId = library.AddAlbum("Other");
    const QString picId = library.AddStoredPicture(tripId, "a");
    CAlbumApp app;
    ASSERT_EQ(app.LoadAlbum(library.Path(), tripId, false), S_OK);
    CommandSet& commands = app.Frame()->Commands();
    app.Document().Selection().SelectAll();

    // The menus' runs, and one that the library sends.
    const std::function<void()> runs[] = {
        [&] { FindSample(commands, menu::AlbumMenu, "Album")->trigger(); },
        [&] { FindSample(commands, menu::PictureMenu, "Retouch")->trigger(); },
        [&] { FindSample(commands, menu::LoadPicturesMenu, "LoadPictures")->trigger(); },
        [&] {
            EXPECT_EQ(app.LoadPictures(plugIn, {{"Folder", HomePath("card")}}), S_OK);
        },
    };
    const QString pump = HomePath("pump");
    for (const auto& run : runs) {
        WriteFile(pump, {});
        // Calls from other programs, which arrive while the plug-in dispatches events.
        QStringList answers;
        QTimer calls;
        calls.callOnTimeout([&] {
            if (!QFile::exists(HomePath("pumping")) || !answers.isEmpty())
                return;
            for (const Result answer :
                 {app.LoadAlbum(library.Path(), otherId, false), app.Notify(1, {}, {}, 0, 0),
                  app.Notify(5, picId, {}, 0, 0), app.LoadPictures(plugIn, {})})
                answers << QString::number(static_cast<quint32>(answer), 16);
            QFile::remove(pump);
        });
        calls.start(10);
        run();
        ASSERT_TRUE(WaitUntil([&] { return !QFile::exists(pump) && !app.Document().IsBusy(); }));
        EXPECT_EQ(answers.join(' '), "800400aa 800400aa 800400aa 800400aa") << &run - runs;
        EXPECT_EQ(app.Document().Album().id, tripId);
    }
    // Each source run linked the card's picture into the album that it ran on.
    EXPECT_EQ(library.Sql("select count(*) from KV_ALBUMPICS where ALBUMID = '" + tripId + "'"), "3");
    EXPECT_EQ(app.Document().Pictures().Count(), 3);
}

TEST(PlugInCommands, ARunThatDispatchesNoEventsAnswersCallsAsBusyBetweenItsPictures)
{
    const QString plugIn = RegisterSamples();
    for (const QString name : {"b", "c"})
        WritePhoto(HomePath("card/" + name + ".jpg"));
    TestLibrary library;
    library.AddDeletedPicturesAlbum();
    const QString tripId = library.AddAlbum("Trip");
    CAlbumApp app;
    ASSERT_EQ(app.LoadAlbum(library.Path(), tripId, false), S_OK);

    // Calls from other programs, which are read only while events are dispatched.
    const QVariantMap card{{"Folder", HomePath("card")}};
    QStringList answers;
    QTimer calls;
    calls.callOnTimeout([&] {
        if (!app.Document().IsBusy() || !answers.isEmpty())
            return;
        for (const Result answer : {app.Notify(1, {}, {}, 0, 0), app.LoadPictures(plugIn, card)})
            answers << QString::number(static_cast<quint32>(answer), 16);
    });
    calls.start(0);
    EXPECT_EQ(app.LoadPictures(plugIn, card), S_OK);
    ASSERT_TRUE(
        WaitUntil([&] { return app.Document().Pictures().Count() == 3 && !app.Document().IsBusy(); }));
    EXPECT_EQ(answers.join(' '), "800400aa 800400aa");
    EXPECT_EQ(library.Sql("select count(*) from KV_ALBUMPICS where ALBUMID = '" + tripId + "'"), "3");
}

} // namespace
} // namespace tessaly
