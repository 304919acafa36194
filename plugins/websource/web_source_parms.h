#pragma once

// What the web crawler and the internet search share of their parameters.

#include "plugins/framework/storage_panel.h"
#include "plugins/websource/web_limits.h"

#include <QVariantMap>

namespace tessaly {

/// Only a value of the member's own type replaces it: the map may come from another program.
template <typename Value>
void TakeFromMap(const QVariantMap& map, const QString& key, Value& member)
{
    const auto found = map.constFind(key);
    if (found != map.cend() && found->metaType() == QMetaType::fromType<Value>())
        member = found->template value<Value>();
}

/// Where the pictures go, whether known ones are checked for a newer version, and when a run stops.
struct WebSourceParms {
    bool storeFileRefs = true;
    bool storeThumbnails = true;
    bool checkUpdates = false;
    WebLimits limits;

    StorageOptions Storage() const;
    void SetStorage(const StorageOptions& options);

    /// "StoreFileRefs", "StoreThumbnails", "CheckUpdates" and the limits.
    void ToMap(QVariantMap& map) const;
    /// A value that is missing or of the wrong type keeps the current one.
    void TakeFrom(const QVariantMap& map);

    /// "CheckUpdates", "StoreInDB" (which is the opposite of storeFileRefs), "StoreThumbs" and the limits of
    /// the section "Settings" of the module's profile, each with the current value as its default.
    void Load();
    /// Each plug-in writes these at its own place among its values, since a new profile keeps that order.
    void SaveCheckUpdates() const;
    void SaveStorage() const;
};

} // namespace tessaly
