#include "shared/support/version_info.h"

#include "resources/strings/general.h"
#include "shared/support/resource_library.h"

#include <QCoreApplication>

namespace tessaly {

std::optional<CFileVersionInfo> CFileVersionInfo::Load()
{
    const QString version = LoadString(ids::FileVersion);
    if (version.isEmpty())
        return std::nullopt;
    return CFileVersionInfo{
        .companyName = LoadString(ids::MakerName),
        .fileDescription = QCoreApplication::applicationName(),
        .fileVersion = version,
        .legalCopyright = LoadString(ids::LegalCopyright),
        .legalTrademarks = LoadString(ids::LegalTrademarks),
        .productName = LoadString(ids::ProductName),
        .buildType = LoadString(ids::BuildType),
    };
}

} // namespace tessaly
