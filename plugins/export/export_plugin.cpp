#include "plugins/export/export_engine.h"
#include "plugins/export/export_wizard.h"
#include "plugins/export/strings.h"
#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"

namespace tessaly {
namespace {

class CExportPlugIn : public CPlugIn {
public:
    CExportPlugIn() : CPlugIn(plugin_ids::PlugInName) {}

private:
    Result OnRun(IPlugInAlbum& album) override
    {
        const auto folder = Reported(album, album.GetStorageFolder());
        if (!folder)
            return folder.result;
        ExportSettings settings = ExportSettings::Load();
        settings.folder = folder.value;
        if (const Result result = RunExportWizard(settings, album); Failed(result))
            return result;
        settings.Save();
        return ExportPictures(settings, album);
    }
};

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "File Export",
            .classes = {{.classId = QUuid("{65120081-FD1A-11D0-9475-00A02416ECC4}"),
                         .progId = "TSExportStudio.PlugIn",
                         .category = PlugInCategory::Album,
                         .menuText = plugin_ids::MenuText,
                         .needsPictures = true,
                         .make = [] { return std::make_shared<CExportPlugIn>(); }}}};
}

} // namespace tessaly
