#include "idleshow/app/saver_settings.h"

#include "shared/database/find_library.h"
#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";

} // namespace

SaverSettings SaverSettings::Load()
{
    const SettingsFile profile = Profile();
    const SaverSettings defaults;
    const int interval = profile.GetInt(kSection, "Interval", static_cast<int>(defaults.interval.count()));
    return {.fromDatabase = profile.GetBool(kSection, "FromDatabase", defaults.fromDatabase),
            .albumId = profile.GetString(kSection, "Album"),
            .directory = profile.GetString(kSection, "Directory"),
            .random = profile.GetBool(kSection, "Random", defaults.random),
            .interval = interval < 0 ? defaults.interval : std::chrono::milliseconds(interval),
            .showName = profile.GetBool(kSection, "ShowName", defaults.showName),
            .showNotes = profile.GetBool(kSection, "ShowNotes", defaults.showNotes),
            .currentDatabase = profile.GetString(kSection, "CurrentDB")};
}

bool SaverSettings::Save() const
{
    const SettingsFile profile = Profile();
    return profile.WriteInt(kSection, "FromDatabase", fromDatabase) &&
           profile.WriteString(kSection, "Album", albumId) &&
           profile.WriteString(kSection, "Directory", directory) &&
           profile.WriteInt(kSection, "Random", random) &&
           profile.WriteInt(kSection, "Interval", static_cast<int>(interval.count())) &&
           profile.WriteInt(kSection, "ShowName", showName) &&
           profile.WriteInt(kSection, "ShowNotes", showNotes) &&
           profile.WriteString(kSection, "CurrentDB", currentDatabase);
}

std::optional<QString> SaverSettings::FindDatabase() const
{
    for (const QString& path : {currentDatabase, FindLibrary().value_or(kLibraryFileName)}) {
        if (const QFileInfo file(path); file.isFile())
            return file.absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace tessaly
