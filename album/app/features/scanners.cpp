// Scanning, from the menu and for the library.

#include "album/app/album_requests.h"
#include "album/app/features/features.h"
#include "album/devices/scanning.h"
#include "resources/menus/album.h"
#include "shared/scanner_menu/scanner_menu.h"

namespace tessaly {

void BindScanners(CMainFrame& frame)
{
    CAlbumDoc& doc = frame.Document();
    const auto load = [&](const QString& source) { OnTwainCommand(doc, source, &frame); };
    FillScannerMenu(frame.Commands(), menus::album::ScannersMenu, load, WhenOrdinaryAlbum(doc));

    QObject::connect(&frame.Requests(), &AlbumRequests::ScannerRequested, &frame,
                     [&](const CAlbumRequest& request) {
                         AcquireFromTwain(doc, {.keepAsFiles = request.asFiles,
                                                .storeThumbnails = request.storeThumbnails,
                                                .source = request.source});
                     });
}

} // namespace tessaly
