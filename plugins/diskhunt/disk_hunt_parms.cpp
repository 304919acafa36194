#include "plugins/diskhunt/disk_hunt_parms.h"

#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kCardSuffix[] = "PCCard";

StorageOptions LoadStorage(const QString& suffix)
{
    const SettingsFile profile = Profile();
    return {.storeFileRefs = !profile.GetBool(kSection, "StoreInDB" + suffix, false),
            .storeThumbnails = profile.GetBool(kSection, "StoreThumbs" + suffix, true)};
}

void SaveStorage(const StorageOptions& storage, const QString& suffix)
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, "StoreInDB" + suffix, !storage.storeFileRefs);
    profile.WriteInt(kSection, "StoreThumbs" + suffix, storage.storeThumbnails);
}

} // namespace

QVariantMap CDiskHuntParms::ToMap() const
{
    return {{"StartDir", startDir},
            {"Subdirs", subdirs},
            {"Wildcard", wildcard},
            {"FileSpec", fileSpec},
            {"SyncAlbum", syncAlbum},
            {"StoreFileRefs", storage.storeFileRefs},
            {"StoreThumbnails", storage.storeThumbnails}};
}

CDiskHuntParms CDiskHuntParms::FromMap(const QVariantMap& given)
{
    QVariantMap map = CDiskHuntParms().ToMap();
    map.insert(given);
    return {.startDir = map["StartDir"].toString(),
            .subdirs = map["Subdirs"].toBool(),
            .wildcard = map["Wildcard"].toBool(),
            .fileSpec = map["FileSpec"].toString(),
            .syncAlbum = map["SyncAlbum"].toBool(),
            .storage = {.storeFileRefs = map["StoreFileRefs"].toBool(),
                        .storeThumbnails = map["StoreThumbnails"].toBool()}};
}

CDiskHuntParms CDiskHuntParms::Load()
{
    const SettingsFile profile = Profile();
    return {.startDir = profile.GetString(kSection, "StartDir", QDir::homePath()),
            .subdirs = profile.GetBool(kSection, "LookInSubdirs", true),
            .wildcard = profile.GetBool(kSection, "WildCard", false),
            .fileSpec = profile.GetString(kSection, "FileSpec"),
            .syncAlbum = profile.GetBool(kSection, "SyncAlbum", true),
            .storage = LoadStorage({})};
}

void CDiskHuntParms::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteString(kSection, "StartDir", startDir);
    profile.WriteInt(kSection, "LookInSubdirs", subdirs);
    profile.WriteInt(kSection, "WildCard", wildcard);
    profile.WriteString(kSection, "FileSpec", fileSpec);
    profile.WriteInt(kSection, "SyncAlbum", syncAlbum);
    SaveStorage(storage, {});
}

StorageOptions LoadCardStorage()
{
    return LoadStorage(kCardSuffix);
}

void SaveCardStorage(const StorageOptions& storage)
{
    SaveStorage(storage, kCardSuffix);
}

} // namespace tessaly
