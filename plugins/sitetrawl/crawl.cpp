#include "plugins/sitetrawl/crawl.h"

#include "plugins/sitetrawl/crawl_run.h"
#include "plugins/sitetrawl/robots_exclusion.h"
#include "plugins/sitetrawl/strings.h"
#include "shared/support/resource_library.h"

namespace tessaly {

struct CCrawler::Private {
    std::optional<RobotsExclusion> robots;
};

CCrawler::CCrawler() : d(std::make_unique<Private>()) {}

CCrawler::~CCrawler() = default;

Result CCrawler::Crawl(const CSiteTrawlParms& parms, IPlugInAlbum& album)
{
    // Sites name the crawlers that their rules are for in lower case.
    if (!d->robots)
        d->robots.emplace(LoadString(plugin_ids::ProgramName).toLower());
    CrawlRun run(parms, album, *d->robots);
    return run.Execute();
}

} // namespace tessaly
