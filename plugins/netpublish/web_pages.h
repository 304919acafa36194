#pragma once

#include "plugins/netpublish/web_site.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {

/// One page for each picture whose image could be made, linked to the pages before and after it. Images
/// are made on all cores while the pages are written in the album's order. S_OK; E_FAIL when no page could
/// be made; E_ABORT after Stop. Throws Error when a page can't be written.
Result WritePicturePages(WebSite& site, IPlugInAlbum& album, const std::vector<PIAlbumItemPtr>& items,
                         CDlgProgress& progress);

/// Pages of up to sixteen small pictures, in rows of four with their names below; the index pass links
/// each to its picture's page. Results as above.
Result WriteTablePages(WebSite& site, IPlugInAlbum& album, const std::vector<PIAlbumItemPtr>& items,
                       const PublishPass& pass, CDlgProgress& progress);

} // namespace tessaly
