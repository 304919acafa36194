#include "plugins/diskhunt/dialogs.h"
#include "plugins/diskhunt/file_search.h"
#include "plugins/diskhunt/strings.h"
#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"

namespace tessaly {
namespace {

/// The medium is a constant of the class, because Execute may run on another object than Configure did.
template <SearchedMedium medium, auto askUser>
class CSearchPlugIn : public CSourcePlugIn {
    Answer<PIConfiguration> OnConfigure(IPlugInAlbum&, QWidget* owner, const PITargetOffer& offer) override
    {
        return askUser(offer, owner);
    }

    Result OnExecute(IPlugInAlbum& album, const QVariantMap& parameters) override
    {
        return RunSearch(CDiskHuntParms::FromMap(parameters), medium, album);
    }
};

using CSearchFilesPlugIn = CSearchPlugIn<SearchedMedium::Disk, RunFindWizard>;
using CLoadPCMCIAPlugIn = CSearchPlugIn<SearchedMedium::Card, RunCardDialog>;

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "File Search",
            .classes = {{.classId = QUuid("{62DDE403-68EA-11D1-9276-0020AFE3318F}"),
                         .progId = "TSDiskHuntStudio.PlugIn",
                         .category = PlugInCategory::Search,
                         .menuText = plugin_ids::SearchMenuText,
                         .make = [] { return std::make_shared<CSearchFilesPlugIn>(); }},
                        {.classId = QUuid("{0E48E4C3-79FD-11D1-9276-0020AFE3318F}"),
                         .progId = "TSLoadPCMCIAStudio.PlugIn",
                         .category = PlugInCategory::LoadPictures,
                         .menuText = plugin_ids::CardMenuText,
                         .make = [] { return std::make_shared<CLoadPCMCIAPlugIn>(); }}}};
}

} // namespace tessaly
