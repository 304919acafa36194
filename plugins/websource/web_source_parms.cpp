#include "plugins/websource/web_source_parms.h"

#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kCheckUpdatesValue[] = "CheckUpdates";
constexpr char kStoreInDatabaseValue[] = "StoreInDB";
constexpr char kStoreThumbnailsValue[] = "StoreThumbs";

constexpr char kStoreFileRefsKey[] = "StoreFileRefs";
constexpr char kStoreThumbnailsKey[] = "StoreThumbnails";
constexpr char kCheckUpdatesKey[] = "CheckUpdates";

} // namespace

StorageOptions WebSourceParms::Storage() const
{
    return {.storeFileRefs = storeFileRefs, .storeThumbnails = storeThumbnails};
}

void WebSourceParms::SetStorage(const StorageOptions& options)
{
    storeFileRefs = options.storeFileRefs;
    storeThumbnails = options.storeThumbnails;
}

void WebSourceParms::ToMap(QVariantMap& map) const
{
    map.insert(kStoreFileRefsKey, storeFileRefs);
    map.insert(kStoreThumbnailsKey, storeThumbnails);
    map.insert(kCheckUpdatesKey, checkUpdates);
    limits.ToMap(map);
}

void WebSourceParms::TakeFrom(const QVariantMap& map)
{
    TakeFromMap(map, kStoreFileRefsKey, storeFileRefs);
    TakeFromMap(map, kStoreThumbnailsKey, storeThumbnails);
    TakeFromMap(map, kCheckUpdatesKey, checkUpdates);
    limits = WebLimits::FromMap(map);
}

void WebSourceParms::Load()
{
    const SettingsFile profile = Profile();
    checkUpdates = profile.GetBool(kSection, kCheckUpdatesValue, checkUpdates);
    storeFileRefs = !profile.GetBool(kSection, kStoreInDatabaseValue, !storeFileRefs);
    storeThumbnails = profile.GetBool(kSection, kStoreThumbnailsValue, storeThumbnails);
    limits.Load();
}

void WebSourceParms::SaveCheckUpdates() const
{
    Profile().WriteInt(kSection, kCheckUpdatesValue, checkUpdates);
}

void WebSourceParms::SaveStorage() const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, kStoreInDatabaseValue, !storeFileRefs);
    profile.WriteInt(kSection, kStoreThumbnailsValue, storeThumbnails);
}

} // namespace tessaly
