#include "shelf/document/first_start.h"

#include "resources/strings/general.h"
#include "shared/support/machine_settings.h"
#include "shared/support/resource_library.h"

#include <QFile>

namespace tessaly {
namespace {

constexpr char kSection[] = "Installed";
constexpr char kHasRun[] = "SamplePicsLoaded";

void ForgetOldLibraryRecentList(const QString& programKey)
{
    const auto profile = SettingsFile::ForUser(LoadString(ids::MakerName), programKey);
    if (QFile::exists(profile.Path()))
        profile.RemoveSection("Recent File List");
}

} // namespace

void OnFirstStart()
{
    const SettingsFile machine = MachineSettings();
    if (machine.GetBool(kSection, kHasRun, false))
        return;
    ForgetOldLibraryRecentList("Tessaly Pocket Library");
    machine.WriteInt(kSection, kHasRun, 1);
}

} // namespace tessaly
