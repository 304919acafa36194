#include "plugins/sitetrawl/site_trawl_parms.h"

#include "plugins/inet/session.h"
#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";

} // namespace

QVariantMap CSiteTrawlParms::ToMap() const
{
    QVariantMap map{{"URL", url},
                    {"FollowLinks", followLinks},
                    {"SearchOnHost", searchOnHost},
                    {"SearchInDir", searchInDir}};
    WebSourceParms::ToMap(map);
    return map;
}

CSiteTrawlParms CSiteTrawlParms::FromMap(const QVariantMap& map)
{
    CSiteTrawlParms parms;
    TakeFromMap(map, "URL", parms.url);
    TakeFromMap(map, "FollowLinks", parms.followLinks);
    TakeFromMap(map, "SearchOnHost", parms.searchOnHost);
    TakeFromMap(map, "SearchInDir", parms.searchInDir);
    parms.TakeFrom(map);
    return parms;
}

void CSiteTrawlParms::Load()
{
    const SettingsFile profile = Profile();
    url = profile.GetString(kSection, "URL", url);
    followLinks = profile.GetBool(kSection, "FollowLinks", followLinks);
    searchOnHost = profile.GetBool(kSection, "SearchOnHost", searchOnHost);
    searchInDir = profile.GetBool(kSection, "SearchInDir", searchInDir);
    WebSourceParms::Load();
}

void CSiteTrawlParms::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteString(kSection, "URL", inet::WithoutPassword(url));
    SaveCheckUpdates();
    SaveStorage();
    profile.WriteInt(kSection, "FollowLinks", followLinks);
    profile.WriteInt(kSection, "SearchOnHost", searchOnHost);
    profile.WriteInt(kSection, "SearchInDir", searchInDir);
    limits.Save();
}

} // namespace tessaly
