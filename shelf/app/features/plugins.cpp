// The plug-ins that load pictures into an album.

#include "shared/plugin/plugin_menus.h"
#include "shelf/app/features/features.h"
#include "shelf/loading/picture_sources.h"

namespace tessaly {

void BindPlugIns(const LibraryContext& context)
{
    namespace menu = menus::library;
    const auto asSource = [&context](const CPlugInEntry& entry) {
        const auto run = [&context, entry] {
            RunPictureSourcePlugIn(context.doc, &context.window, entry.name,
                                   context.albumsPane.SelectedAlbum());
        };
        return Binding{run, [&context] { return context.doc.IsOpen(); }};
    };
    InsertPlugInMenuItems(context.commands, {menu::LoadPicturesMenu, menu::LoadPlugIns},
                          PlugInCategory::LoadPictures, asSource);
    InsertPlugInMenuItems(context.commands, {menu::SearchMenu, menu::SearchPlugIns}, PlugInCategory::Search,
                          asSource);
}

} // namespace tessaly
