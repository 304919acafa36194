#pragma once

// The choices of the portable player's wizard, which the profile keeps between runs.

#include "shared/plugin_api/album.h"

#include <QString>

#include <vector>

namespace tessaly {

/// The stored values of the radio groups.
enum class PictureSize { Small = 0, Medium = 1, Large = 2, Custom = 3 };
enum class Compression { BestQuality = 0, Good = 1, Medium = 2, SmallestSize = 3 };
enum class ThumbnailSize { Large = 0, Medium = 1, Small = 2 };

struct KitSettings {
    static constexpr int kMinCustomSize = 120;
    static constexpr int kMaxCustomSize = 10000;
    static constexpr int kMaxDelaySeconds = 3600;
    static constexpr int kMaxLimitKB = 1000000;
    static constexpr int kDefaultLimitKB = 1000;
    /// The wizard's chooser offers this many; the profile may hold up to nine.
    static constexpr int kChoosableFields = 5;
    static constexpr int kMostStoredFields = 9;

    bool useSelectedPictures = false;
    bool includePictures = true;
    bool includeThumbnails = true;
    bool includeSounds = false;
    bool includeMidi = false;
    QString midiPath;
    PictureSize pictureSize = PictureSize::Medium;
    bool restrictPictureSizes = true;
    int customWidth = 400;
    int customHeight = 400;
    Compression compression = Compression::Good;
    ThumbnailSize thumbnailSize = ThumbnailSize::Medium;
    bool includeDataFields = false;
    std::vector<PIField> fields;
    bool showNamesInTitleBar = true;
    int delayMs = 3000;
    bool addInternetLink = false;
    QString internetLink;
    bool limitPlayerSize = false;
    int limitedPlayerSizeKB = kDefaultLimitKB;

    /// The player program's size in KB, rounded up; not stored.
    int basePlayerKB = 0;

    // Derived from the choices by Derive(); not stored.
    int maxPictureWidth = 0;
    int maxPictureHeight = 0;
    int compressionFactor = 0;
    int thumbnailBox = 0;

    /// Reads every stored value over the defaults, for a player program of that size. When the player alone
    /// passes the default limit, the default becomes its size plus that limit, which can be kept. A stored
    /// number that the wizard would refuse reads as the default. At most nine stored field ids are read,
    /// and ids that no album field has are dropped.
    static KitSettings Load(qint64 playerBytes);
    void Save() const;
    /// Works out the picture box, the compression factor and the thumbnail box from the choices.
    void Derive();
};

} // namespace tessaly
