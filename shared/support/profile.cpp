#include "shared/support/profile.h"

#include "resources/strings/general.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

QString g_profileName;

} // namespace

void SetAppRegistryNames(const QString& programWord)
{
    g_profileName = "Tessaly Studio " + programWord;
}

SettingsFile Profile()
{
    return SettingsFile::ForUser(LoadString(ids::MakerName), g_profileName);
}

} // namespace tessaly
