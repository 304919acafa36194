#include "plugins/framework/host_calls.h"
#include "plugins/framework/module.h"
#include "plugins/framework/plugin.h"
#include "plugins/kitmaker/kit_wizard.h"
#include "plugins/kitmaker/player_actions.h"
#include "plugins/kitmaker/player_program.h"
#include "plugins/kitmaker/strings.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace tessaly {
namespace {

/// Packages that a player or the mail program may still read stay here until this program ends. Only the
/// user can look into it.
QTemporaryDir* Outbox()
{
    static std::optional<QTemporaryDir> outbox;
    if (!outbox || !QFileInfo::exists(outbox->path())) // the system sweeps old temporary files away
        outbox.emplace(QDir::temp().filePath("tessaly-player-XXXXXX"));
    return outbox->isValid() ? &*outbox : nullptr;
}

/// The folder of one package, which goes with it unless the package was handed on.
std::optional<QTemporaryDir> CreatePackageFolder()
{
    if (QTemporaryDir* outbox = Outbox())
        if (auto folder = std::make_optional<QTemporaryDir>(QDir(outbox->path()).filePath("XXXXXX"));
            folder->isValid())
            return folder;
    ReportMessage(plugin_ids::CouldNotCreateTempFile);
    return std::nullopt;
}

class CKitPlugIn : public CPlugIn {
public:
    CKitPlugIn() : CPlugIn(plugin_ids::PlugInName) {}

private:
    Result OnRun(IPlugInAlbum& album) override
    {
        const QByteArrayView program = PlayerProgram();
        if (program.isEmpty()) {
            ReportMessage(plugin_ids::CouldNotFindResource);
            return S_OK;
        }
        const auto count = Reported(album, album.GetPictureCount());
        if (count && count.value == 0)
            ReportMessage(plugin_ids::NoPictures);
        if (!count || count.value == 0)
            return S_OK;

        KitSettings settings = KitSettings::Load(program.size());
        if (!RunKitWizard(settings, album))
            return S_OK;
        settings.Save(); // before the build, so that a failure keeps the choices

        std::optional<QTemporaryDir> folder = CreatePackageFolder();
        if (!folder)
            return S_OK;
        const QString target = QDir(folder->path()).filePath(LoadString(plugin_ids::DefaultFileName));
        if (const auto built = BuildPlayer(settings, album, program, target))
            if (ShowPlayerActions(*built, album.GetParentWindow()) == PackageUse::Handed)
                folder->setAutoRemove(false); // the outbox takes it away
        return S_OK;
    }
};

} // namespace

PlugInModule DescribeModule()
{
    return {.programWord = "Portable Player",
            .classes = {{.classId = kPlayerKitClass,
                         .progId = "TSKitmakerStudio.PlugIn",
                         .category = PlugInCategory::Album,
                         .menuText = plugin_ids::MenuText,
                         .needsPictures = true,
                         .make = [] { return std::make_shared<CKitPlugIn>(); }}},
            .retiredAlbumHelp = "Kitmaker"};
}

} // namespace tessaly
