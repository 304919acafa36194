#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"
#include "plugins/netseek/net_search.h"
#include "plugins/netseek/net_seek_wizard.h"
#include "plugins/netseek/strings.h"

namespace tessaly {
namespace {

/// Configure and Execute may run on different objects, in different programs: all that the search needs
/// crosses in the parameters.
class CNetSeekPlugIn : public CSourcePlugIn {
    Answer<PIConfiguration> OnConfigure(IPlugInAlbum&, QWidget* owner, const PITargetOffer& offer) override
    {
        return RunNetSeekWizard(offer, owner);
    }

    Result OnExecute(IPlugInAlbum& album, const QVariantMap& parameters) override
    {
        return Search(CNetSeekParms::FromMap(parameters), album);
    }
};

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "Web Search",
            .classes = {{.classId = QUuid("{90C7D804-676C-11D1-9276-0020AFE3318F}"),
                         .progId = "TSNetSeek Studio.PlugIn",
                         .category = PlugInCategory::Search,
                         .menuText = plugin_ids::MenuText,
                         .make = [] { return std::make_shared<CNetSeekPlugIn>(); }}}};
}

} // namespace tessaly
