#pragma once

#include "plugins/netpublish/web_publish_settings.h"

namespace tessaly {

/// Asks the user through the wizard, keeps the choices, and publishes. E_ABORT when cancelled or stopped.
Result PublishAlbum(IPlugInAlbum& album);

/// Writes the pages and images into the album's folder "Web/", sends them to the FTP server if asked,
/// places the desktop shortcut and opens the first page. What goes wrong is queued.
Result PublishWebAlbum(const CWebPublishSettings& settings, IPlugInAlbum& album);

} // namespace tessaly
