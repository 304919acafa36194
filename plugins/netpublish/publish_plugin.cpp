#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"
#include "plugins/netpublish/publish_run.h"
#include "plugins/netpublish/strings.h"

namespace tessaly {
namespace {

class CWebPublishPlugIn : public CPlugIn {
public:
    CWebPublishPlugIn() : CPlugIn(plugin_ids::PlugInName) {}

private:
    Result OnRun(IPlugInAlbum& album) override { return PublishAlbum(album); }
};

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "Web Album",
            .classes = {{.classId = kWebPublishClass,
                         .progId = "TSNetPublishStudio.PlugIn",
                         .category = PlugInCategory::Album,
                         .menuText = plugin_ids::MenuText,
                         .needsPictures = true,
                         .make = [] { return std::make_shared<CWebPublishPlugIn>(); }}}};
}

} // namespace tessaly
