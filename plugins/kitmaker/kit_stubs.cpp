// Stand-ins until each part is built; every part removes its own.
#include "plugins/kitmaker/details_dialog.h"
#include "plugins/kitmaker/kit_wizard.h"
#include "plugins/kitmaker/player_actions.h"

namespace tessaly {

bool RunKitWizard(KitSettings&, IPlugInAlbum&)
{
    return false;
}

PackageUse ShowPlayerActions(const BuiltPlayer&, QWidget*)
{
    return PackageUse::Private;
}

PackageShares DivideSize(qint64, qint64, const player::PackageTotals&)
{
    return {};
}

std::array<int, 4> WholePercents(const PackageShares&)
{
    return {};
}

void ShowDetails(const BuiltPlayer&, QWidget*) {}

} // namespace tessaly
