#pragma once

#include "plugins/sitetrawl/site_trawl_parms.h"
#include "shared/plugin_api/album.h"

#include <memory>

namespace tessaly {

/// The crawl engine. It keeps the robots rules of the hosts it has met for its own life, over several runs.
class CCrawler {
public:
    CCrawler();
    ~CCrawler();
    Q_DISABLE_COPY_MOVE(CCrawler)

    /// S_OK, S_FALSE when stopped by the user, the time limit or the picture count, or the failure. Messages
    /// are queued, to be shown when the plug-in's call ends.
    Result Crawl(const CSiteTrawlParms& parms, IPlugInAlbum& album);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessaly
