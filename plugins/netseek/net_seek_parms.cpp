#include "plugins/netseek/net_seek_parms.h"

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

QVariantMap CNetSeekParms::ToMap() const
{
    QVariantMap map{{"Keywords", keywords},
                    {"FindAll", findAll},
                    {"StoreFileRefs", storeFileRefs},
                    {"StoreThumbnails", storeThumbnails},
                    {"CheckUpdates", checkUpdates}};
    limits.ToMap(map);
    return map;
}

CNetSeekParms CNetSeekParms::FromMap(const QVariantMap& map)
{
    CNetSeekParms parms;
    Take(map, "Keywords", parms.keywords);
    Take(map, "FindAll", parms.findAll);
    Take(map, "StoreFileRefs", parms.storeFileRefs);
    Take(map, "StoreThumbnails", parms.storeThumbnails);
    Take(map, "CheckUpdates", parms.checkUpdates);
    parms.limits = WebLimits::FromMap(map);
    return parms;
}

void CNetSeekParms::Load()
{
    const SettingsFile profile = Profile();
    keywords = profile.GetString(kSection, "Keywords", keywords);
    findAll = profile.GetBool(kSection, "FindAll", findAll);
    checkUpdates = profile.GetBool(kSection, "CheckUpdates", checkUpdates);
    limits.Load();
    storeFileRefs = !profile.GetBool(kSection, "StoreInDB", !storeFileRefs);
    storeThumbnails = profile.GetBool(kSection, "StoreThumbs", storeThumbnails);
}

void CNetSeekParms::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteString(kSection, "Keywords", keywords);
    profile.WriteInt(kSection, "FindAll", findAll);
    profile.WriteInt(kSection, "CheckUpdates", checkUpdates);
    limits.Save();
    profile.WriteInt(kSection, "StoreInDB", !storeFileRefs);
    profile.WriteInt(kSection, "StoreThumbs", storeThumbnails);
}

} // namespace tessaly
