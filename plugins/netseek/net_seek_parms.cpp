#include "plugins/netseek/net_seek_parms.h"

#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";

} // namespace

QVariantMap CNetSeekParms::ToMap() const
{
    QVariantMap map{{"Keywords", keywords}, {"FindAll", findAll}};
    WebSourceParms::ToMap(map);
    return map;
}

CNetSeekParms CNetSeekParms::FromMap(const QVariantMap& map)
{
    CNetSeekParms parms;
    TakeFromMap(map, "Keywords", parms.keywords);
    TakeFromMap(map, "FindAll", parms.findAll);
    parms.TakeFrom(map);
    return parms;
}

void CNetSeekParms::Load()
{
    const SettingsFile profile = Profile();
    keywords = profile.GetString(kSection, "Keywords", keywords);
    findAll = profile.GetBool(kSection, "FindAll", findAll);
    WebSourceParms::Load();
}

void CNetSeekParms::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteString(kSection, "Keywords", keywords);
    profile.WriteInt(kSection, "FindAll", findAll);
    SaveCheckUpdates();
    limits.Save();
    SaveStorage();
}

} // namespace tessaly
