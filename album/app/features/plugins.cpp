// The plug-ins in the menus and on the toolbar, and those that the library sends.

#include "album/app/album_requests.h"
#include "album/app/features/features.h"
#include "album/plugin_host/run_sites.h"
#include "platform/modules/classes.h"
#include "resources/menus/album.h"
#include "shared/plugin/plugin_menus.h"

namespace tessaly {
namespace {

namespace menu = menus::album;

Binding AlbumPlugInBinding(CMainFrame& frame, const QString& classId, bool needsPictures)
{
    CAlbumDoc& doc = frame.Document();
    return {[&, classId] { RunAlbumPlugIn(doc, &frame, classId); },
            needsPictures ? Both(WhenOrdinaryAlbum(doc), WhenHoldsPictures(doc)) : WhenOrdinaryAlbum(doc)};
}

void BindToolBarPlugIns(CMainFrame& frame)
{
    const PlugInList registered = ReadPlugInList(PlugInCategory::Album);
    for (const auto& [command, classId] : {std::pair(menu::CreatePortablePlayer, kPlayerKitClass),
                                           std::pair(menu::PublishOnWeb, kWebPublishClass)}) {
        frame.Commands().Bind(command, AlbumPlugInBinding(frame, modules::ClassIdText(classId), true));
        frame.Commands().Action(command)->setVisible(ListsClass(registered, classId));
    }
}

} // namespace

void BindPlugIns(CMainFrame& frame)
{
    CAlbumDoc& doc = frame.Document();
    CommandSet& commands = frame.Commands();

    const auto onAlbum = [&](const CPlugInEntry& entry) {
        return AlbumPlugInBinding(frame, entry.name, entry.needsPictures);
    };
    const auto onPicture = [&](const CPlugInEntry& entry) {
        return Binding{
            [&, entry] { RunPicturePlugIn(doc, &frame, entry.name, doc.Selection().GetCommandItem()); },
            Both(WhenSelected(doc), WhenOrdinaryAlbum(doc))};
    };
    const auto asSource = [&](const CPlugInEntry& entry) {
        return Binding{[&, entry] { RunPictureSourcePlugIn(doc, &frame, entry.name); },
                       WhenOrdinaryAlbum(doc)};
    };

    using enum PlugInCategory;
    InsertPlugInMenuItems(commands, {menu::AlbumMenu, menu::AlbumPlugIns, menu::AlbumPlugInsSubmenu}, Album,
                          onAlbum);
    InsertPlugInMenuItems(commands, {menu::PictureMenu, menu::PicturePlugIns, menu::PicturePlugInsSubmenu},
                          Retouch, onPicture);
    InsertPlugInMenuItems(commands, {menu::LoadPicturesMenu, menu::LoadPlugIns}, LoadPictures, asSource);
    InsertPlugInMenuItems(commands, {menu::LoadPicturesMenu, menu::SearchPlugIns}, Search, asSource);
    InsertHelpMenuItems(commands, menu::HelpMenu, menu::HelpEntries, {"Album", "Retouch"});
    BindToolBarPlugIns(frame);

    QObject::connect(&frame.Requests(), &AlbumRequests::PlugInRequested, &frame,
                     [&](const QString& classId, const QVariantMap& parameters) {
                         RunQueuedPlugIn(doc, &frame, classId, parameters);
                     });
}

} // namespace tessaly
