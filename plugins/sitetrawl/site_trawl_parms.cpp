#include "plugins/sitetrawl/site_trawl_parms.h"

#include "plugins/inet/session.h"
#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";

/// Only a value of the member's own type replaces it: the map may come from another program.
template <typename Value>
void Take(const QVariantMap& map, const QString& key, Value& member)
{
    const auto found = map.constFind(key);
    if (found != map.cend() && found->metaType() == QMetaType::fromType<Value>())
        member = found->template value<Value>();
}

} // namespace

QVariantMap CSiteTrawlParms::ToMap() const
{
    QVariantMap map{{"URL", url},
                    {"StoreFileRefs", storeFileRefs},
                    {"StoreThumbnails", storeThumbnails},
                    {"CheckUpdates", checkUpdates},
                    {"FollowLinks", followLinks},
                    {"SearchOnHost", searchOnHost},
                    {"SearchInDir", searchInDir}};
    limits.ToMap(map);
    return map;
}

CSiteTrawlParms CSiteTrawlParms::FromMap(const QVariantMap& map)
{
    CSiteTrawlParms parms;
    Take(map, "URL", parms.url);
    Take(map, "StoreFileRefs", parms.storeFileRefs);
    Take(map, "StoreThumbnails", parms.storeThumbnails);
    Take(map, "CheckUpdates", parms.checkUpdates);
    Take(map, "FollowLinks", parms.followLinks);
    Take(map, "SearchOnHost", parms.searchOnHost);
    Take(map, "SearchInDir", parms.searchInDir);
    parms.limits = WebLimits::FromMap(map);
    return parms;
}

void CSiteTrawlParms::Load()
{
    const SettingsFile profile = Profile();
    url = profile.GetString(kSection, "URL", url);
    checkUpdates = profile.GetBool(kSection, "CheckUpdates", checkUpdates);
    storeFileRefs = !profile.GetBool(kSection, "StoreInDB", !storeFileRefs);
    storeThumbnails = profile.GetBool(kSection, "StoreThumbs", storeThumbnails);
    followLinks = profile.GetBool(kSection, "FollowLinks", followLinks);
    searchOnHost = profile.GetBool(kSection, "SearchOnHost", searchOnHost);
    searchInDir = profile.GetBool(kSection, "SearchInDir", searchInDir);
    limits.Load();
}

void CSiteTrawlParms::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteString(kSection, "URL", inet::WithoutPassword(url));
    profile.WriteInt(kSection, "CheckUpdates", checkUpdates);
    profile.WriteInt(kSection, "StoreInDB", !storeFileRefs);
    profile.WriteInt(kSection, "StoreThumbs", storeThumbnails);
    profile.WriteInt(kSection, "FollowLinks", followLinks);
    profile.WriteInt(kSection, "SearchOnHost", searchOnHost);
    profile.WriteInt(kSection, "SearchInDir", searchInDir);
    limits.Save();
}

} // namespace tessaly
