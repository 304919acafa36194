#pragma once

// What the web crawler and the internet search share of their parameters.

#include <QVariantMap>

namespace tessaly {

/// When a run stops, and which pictures it takes.
struct WebLimits {
    int maxTime = 0;   ///< minutes; 0 = none
    int maxImages = 0; ///< 0 = none
    /// Bytes, -1 = none. The settings keep kilobytes.
    double maxImagesSize = 0;
    double minImagesSize = 0;

    void ToMap(QVariantMap& map) const;
    static WebLimits FromMap(const QVariantMap& map);

    /// "XMinutes", "XPics", "PicMaxSizeStr" and "PicMinSizeStr" of the section "Settings" of the module's
    /// profile, each with the current value as its default.
    void Load();
    void Save() const;
};

} // namespace tessaly
