#pragma once

#include "plugins/netpublish/web_site.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {

enum class LocalFiles { Keep, Delete };

/// Sends the pages as text and then the images as binary files into the folder that the FTP address names,
/// which must exist. The local files are deleted only when all of them arrived and `local` says so.
/// S_FALSE when FTP publishing is off; E_ABORT after Stop; E_INVALIDARG for an address that can't be
/// read. After any failure the local files stay, and the message says where.
Result UploadWebFiles(const WebSite& site, CDlgProgress& progress, LocalFiles local);

} // namespace tessaly
