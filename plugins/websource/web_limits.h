#pragma once

// What the web crawler and the internet search share of their parameters.

#include <QDeadlineTimer>
#include <QVariantMap>

namespace tessaly {

/// What may be asked for: minutes and pictures from 1, sizes in kilobytes from 0.
inline constexpr int kMostLimitCount = 1'000'000;
inline constexpr double kMostLimitKilobytes = 1'000'000'000;

/// When a run stops, and which pictures it takes.
struct WebLimits {
    int maxTime = 0;   ///< minutes; 0 = none
    int maxImages = 0; ///< 0 = none
    /// Bytes, -1 = none. The settings keep kilobytes.
    double maxImagesSize = 0;
    double minImagesSize = 0;

    /// When a run that starts now must end; a limit too long for the clock is none.
    QDeadlineTimer Deadline() const;

    void ToMap(QVariantMap& map) const;
    static WebLimits FromMap(const QVariantMap& map);

    /// "XMinutes", "XPics", "PicMaxSizeStr" and "PicMinSizeStr" of the section "Settings" of the module's
    /// profile, each with the current value as its default; a value that could not be asked for reads as it.
    void Load();
    void Save() const;
};

} // namespace tessaly
