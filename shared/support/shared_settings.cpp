#include "shared/support/shared_settings.h"

#include "platform/settings/settings_file.h"

namespace tessaly {
namespace {

constexpr char kDontCompress[] = "DBDontCompress";
constexpr char kGeneralFactor[] = "JPEGQGeneral";
constexpr char kThumbnailFactor[] = "JPEGQThumbs";

SettingsFile SharedSettings()
{
    return SettingsFile::ForUser("Velmora", "Tessaly");
}

} // namespace

bool GetDBCompress()
{
    return !SharedSettings().GetBool({}, kDontCompress, false);
}

void SetDBCompress(bool compress)
{
    SharedSettings().WriteInt({}, kDontCompress, !compress);
}

int GetJPEGQGeneral()
{
    return SharedSettings().GetInt({}, kGeneralFactor, kDefaultGeneralFactor);
}

void SetJPEGQGeneral(int factor)
{
    SharedSettings().WriteInt({}, kGeneralFactor, factor);
}

int GetJPEGQThumbs()
{
    return SharedSettings().GetInt({}, kThumbnailFactor, kDefaultThumbnailFactor);
}

void SetJPEGQThumbs(int factor)
{
    SharedSettings().WriteInt({}, kThumbnailFactor, factor);
}

} // namespace tessaly
