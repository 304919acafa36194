#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"
#include "plugins/sitetrawl/crawl.h"
#include "plugins/sitetrawl/site_trawl_wizard.h"
#include "plugins/sitetrawl/strings.h"

namespace tessaly {
namespace {

/// Configure and Execute may run on different objects, in different programs: all that the crawl needs
/// crosses in the parameters.
class CSiteTrawlPlugIn : public CSourcePlugIn {
    Answer<PIConfiguration> OnConfigure(IPlugInAlbum&, QWidget* owner, const PITargetOffer& offer) override
    {
        return RunSiteTrawlWizard(offer, owner);
    }

    Result OnExecute(IPlugInAlbum& album, const QVariantMap& parameters) override
    {
        return m_crawler.Crawl(CSiteTrawlParms::FromMap(parameters), album);
    }

    CCrawler m_crawler;
};

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "Web Crawl",
            .classes = {{.classId = QUuid("{65120085-FD1A-11D0-9475-00A02416ECC4}"),
                         .progId = "TSSiteTrawl Studio.PlugIn",
                         .category = PlugInCategory::Search,
                         .menuText = plugin_ids::MenuText,
                         .make = [] { return std::make_shared<CSiteTrawlPlugIn>(); }}}};
}

} // namespace tessaly
