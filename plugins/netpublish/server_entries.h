#pragma once

#include "plugins/netpublish/web_publish_settings.h"

namespace tessaly {

/// What the server's page shows. Where nothing is known yet, examples show what belongs there.
struct ServerEntries {
    QString ftpAddress;
    QString ftpUser;
    QString httpAddress;
};

ServerEntries ProposeServerEntries(const CWebPublishSettings& settings);

} // namespace tessaly
