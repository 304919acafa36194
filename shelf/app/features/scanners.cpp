// Scanning into a new or an existing album.

#include "shared/scanner_menu/scanner_menu.h"
#include "shelf/app/features/features.h"
#include "shelf/loading/scanner_source.h"

namespace tessaly {

void BindScanners(const LibraryContext& context)
{
    const auto load = [&context](const QString& source) {
        OnTwainSource(context.doc, &context.window, source, context.albumsPane.SelectedAlbum());
    };
    FillScannerMenu(context.commands, menus::library::ScannersMenu, load,
                    [&context] { return context.doc.IsOpen(); });
}

} // namespace tessaly
