#include "plugins/kitmaker/kit_settings.h"

#include "shared/support/profile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tessaly {
namespace {

constexpr char kSettings[] = "Settings";
constexpr char kDataFields[] = "DataFields";
constexpr char kNumFields[] = "NumFields";
constexpr char kPathMidi[] = "PathMIDI";
constexpr char kInternetLink[] = "InternetLink";
constexpr int kBytesPerKB = 1024;
constexpr int kMsPerSecond = 1000;

constexpr std::array kPictureBoxes{250, 400, 800};
constexpr std::array kCompressionFactors{2, 15, 30, 50};
constexpr std::array kThumbnailBoxes{120, 100, 80};

using Flag = std::pair<const char*, bool KitSettings::*>;
using Number = std::pair<const char*, int KitSettings::*>;

constexpr std::array kFlags{
    Flag{"UseSelectedPictures", &KitSettings::useSelectedPictures},
    Flag{"IncludePics", &KitSettings::includePictures},
    Flag{"IncludeThumbs", &KitSettings::includeThumbnails},
    Flag{"IncludeSounds", &KitSettings::includeSounds},
    Flag{"IncludeMIDI", &KitSettings::includeMidi},
    Flag{"RestrictPicSizes", &KitSettings::restrictPictureSizes},
    Flag{"IncludeDataFields", &KitSettings::includeDataFields},
    Flag{"ShowNamesInTitlebar", &KitSettings::showNamesInTitleBar},
    Flag{"AddInternetLink", &KitSettings::addInternetLink},
    Flag{"LimitPlayerSize", &KitSettings::limitPlayerSize},
};

constexpr std::array kNumbers{
    Number{"CustomSizeX", &KitSettings::customWidth},
    Number{"CustomSizeY", &KitSettings::customHeight},
    Number{"DelayMS", &KitSettings::delayMs},
    Number{"LimitedPlayerSizeKB", &KitSettings::limitedPlayerSizeKB},
};

constexpr char kPictureSize[] = "RadioPicSize";
constexpr char kCompression[] = "RadioCompression";
constexpr char kThumbnailSize[] = "RadioThumbSize";
constexpr int kPictureSizeChoices = static_cast<int>(PictureSize::Custom) + 1;

QString FieldEntry(std::size_t index)
{
    return QStringLiteral("Field%1").arg(index);
}

int InRangeOr(int value, int least, int most, int fallback)
{
    return value >= least && value <= most ? value : fallback;
}

/// A stored number that the wizard would refuse reads as the default.
void KeepInRange(KitSettings& settings, const KitSettings& defaults)
{
    constexpr int least = KitSettings::kMinCustomSize;
    constexpr int most = KitSettings::kMaxCustomSize;
    settings.customWidth = InRangeOr(settings.customWidth, least, most, defaults.customWidth);
    settings.customHeight = InRangeOr(settings.customHeight, least, most, defaults.customHeight);
    settings.delayMs =
        InRangeOr(settings.delayMs, 0, KitSettings::kMaxDelaySeconds * kMsPerSecond, defaults.delayMs);
    settings.limitedPlayerSizeKB = InRangeOr(settings.limitedPlayerSizeKB, settings.basePlayerKB,
                                             KitSettings::kMaxLimitKB, defaults.limitedPlayerSizeKB);
}

bool IsAlbumField(int id)
{
    return id >= static_cast<int>(PIField::Name) && id <= static_cast<int>(PIField::Memo1);
}

/// A stored choice outside its group reads as the group's default.
template <typename Choice>
Choice LoadChoice(const SettingsFile& profile, const char* name, Choice fallback, int choices)
{
    const int value = profile.GetInt(kSettings, name, static_cast<int>(fallback));
    return value >= 0 && value < choices ? Choice{value} : fallback;
}

template <typename Choice>
void SaveChoice(const SettingsFile& profile, const char* name, Choice choice)
{
    profile.WriteInt(kSettings, name, static_cast<int>(choice));
}

template <typename Choice, std::size_t size>
int Lookup(const std::array<int, size>& values, Choice choice)
{
    return values.at(static_cast<std::size_t>(choice));
}

} // namespace

KitSettings KitSettings::Load(qint64 playerBytes)
{
    KitSettings settings;
    settings.basePlayerKB = static_cast<int>((playerBytes + kBytesPerKB - 1) / kBytesPerKB);
    if (settings.basePlayerKB > kDefaultLimitKB)
        settings.limitedPlayerSizeKB = settings.basePlayerKB + kDefaultLimitKB;

    const KitSettings defaults = settings;
    const SettingsFile profile = Profile();
    for (const auto& [name, member] : kFlags)
        settings.*member = profile.GetBool(kSettings, name, settings.*member);
    for (const auto& [name, member] : kNumbers)
        settings.*member = profile.GetInt(kSettings, name, settings.*member);
    KeepInRange(settings, defaults);
    settings.midiPath = profile.GetString(kSettings, kPathMidi, settings.midiPath);
    settings.internetLink = profile.GetString(kSettings, kInternetLink, settings.internetLink);
    settings.pictureSize = LoadChoice(profile, kPictureSize, settings.pictureSize, kPictureSizeChoices);
    settings.compression =
        LoadChoice(profile, kCompression, settings.compression, int{kCompressionFactors.size()});
    settings.thumbnailSize =
        LoadChoice(profile, kThumbnailSize, settings.thumbnailSize, int{kThumbnailBoxes.size()});

    const int stored = std::clamp(profile.GetInt(kDataFields, kNumFields, 0), 0, kMostStoredFields);
    for (int index = 0; index < stored; ++index)
        if (const int id = profile.GetInt(kDataFields, FieldEntry(index), 0); IsAlbumField(id))
            settings.fields.push_back(PIField{id});
    return settings;
}

void KitSettings::Save() const
{
    const SettingsFile profile = Profile();
    for (const auto& [name, member] : kFlags)
        profile.WriteInt(kSettings, name, this->*member ? 1 : 0);
    for (const auto& [name, member] : kNumbers)
        profile.WriteInt(kSettings, name, this->*member);
    profile.WriteString(kSettings, kPathMidi, midiPath);
    profile.WriteString(kSettings, kInternetLink, internetLink);
    SaveChoice(profile, kPictureSize, pictureSize);
    SaveChoice(profile, kCompression, compression);
    SaveChoice(profile, kThumbnailSize, thumbnailSize);

    profile.WriteInt(kDataFields, kNumFields, static_cast<int>(fields.size()));
    for (std::size_t index = 0; index < fields.size(); ++index)
        profile.WriteInt(kDataFields, FieldEntry(index), static_cast<int>(fields[index]));
}

void KitSettings::Derive()
{
    if (restrictPictureSizes) {
        const bool custom = pictureSize == PictureSize::Custom;
        maxPictureWidth = custom ? customWidth : Lookup(kPictureBoxes, pictureSize);
        maxPictureHeight = custom ? customHeight : maxPictureWidth;
    }
    compressionFactor = Lookup(kCompressionFactors, compression);
    thumbnailBox = Lookup(kThumbnailBoxes, thumbnailSize);
}

} // namespace tessaly
