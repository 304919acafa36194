#include "plugins/export/export_settings.h"

#include "shared/support/profile.h"
#include "shared/support/shared_settings.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kAllPictures[] = "AllPictures";
constexpr char kExportType[] = "ExportType";
constexpr char kFormat[] = "Format";
constexpr char kBitDepth[] = "BitDepth";

} // namespace

ExportSettings ExportSettings::Load()
{
    const SettingsFile profile = Profile();
    ExportSettings settings;
    settings.scope =
        profile.GetBool(kSection, kAllPictures, true) ? PictureScope::All : PictureScope::Selected;
    if (const ExportType type{profile.GetInt(kSection, kExportType, 0)};
        type == ExportType::AutoCompress || type == ExportType::Convert)
        settings.type = type;
    settings.format = imaging::Format{profile.GetInt(kSection, kFormat, static_cast<int>(settings.format))};
    settings.bitDepth = profile.GetInt(kSection, kBitDepth, settings.bitDepth);
    settings.quality = GetJPEGQGeneral();
    return settings;
}

void ExportSettings::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, kAllPictures, scope == PictureScope::All);
    profile.WriteInt(kSection, kExportType, static_cast<int>(type));
    if (type == ExportType::Convert) {
        profile.WriteInt(kSection, kFormat, static_cast<int>(format));
        profile.WriteInt(kSection, kBitDepth, bitDepth);
    }
}

} // namespace tessaly
