#include "shared/slide_show/slide_props.h"

#include "platform/automation/bus_values.h"
#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSettings[] = "Settings";
constexpr char kFieldsSection[] = "Data Fields";
constexpr char kFieldCount[] = "NumFields";

// The profile and the bus use the same names.
constexpr char kDelay[] = "Delay";
constexpr char kPathMidi[] = "PathMIDI";
constexpr char kFields[] = "DataFields";
constexpr std::pair<const char*, bool CSlideProps::*> kSwitches[] = {{"AutoRepeat", &CSlideProps::autoRepeat},
                                                                     {"AutoShow", &CSlideProps::autoShow},
                                                                     {"PlaySounds", &CSlideProps::playSounds},
                                                                     {"PlayMIDI", &CSlideProps::playMidi}};

QString FieldEntry(int index)
{
    return "Field" + QString::number(index);
}

template <typename T>
T ValueOr(const QVariant& value, const T& fallback)
{
    try {
        return automation::FromBus<T>(value);
    } catch (const Error&) {
        return fallback;
    }
}

bool IsDelay(int delay)
{
    return delay >= 0 && delay <= kLongestDelay;
}

int DelayOr(int delay, int fallback)
{
    return IsDelay(delay) ? delay : fallback;
}

/// A path that the options dialog could hold: no control characters.
bool IsMidiPath(const QString& path)
{
    return std::ranges::none_of(path,
                                [](QChar character) { return character.category() == QChar::Other_Control; });
}

/// The captions as ids, or nothing when one of them is not a data field.
std::optional<DataFieldIds> CaptionsOf(const QList<int>& ids)
{
    DataFieldIds fields;
    for (const int id : ids.mid(0, kDataFieldCount)) {
        if (!IsDataField(static_cast<DataFieldId>(id)))
            return std::nullopt;
        fields << static_cast<DataFieldId>(id);
    }
    return fields;
}

} // namespace

CSlideProps CSlideProps::LoadProfile()
{
    const SettingsFile profile = Profile();
    CSlideProps props;
    props.delay = DelayOr(profile.GetInt(kSettings, kDelay, props.delay), props.delay);
    if (const QString path = profile.GetString(kSettings, kPathMidi); IsMidiPath(path))
        props.pathMidi = path;
    for (const auto& [name, member] : kSwitches)
        props.*member = profile.GetBool(kSettings, name, props.*member);

    if (const int count = profile.GetInt(kFieldsSection, kFieldCount, -1); count >= 0) {
        props.dataFields.clear();
        for (int i = 0; i < std::min(count, kDataFieldCount); ++i) {
            const auto id = static_cast<DataFieldId>(profile.GetInt(kFieldsSection, FieldEntry(i), 0));
            if (IsDataField(id))
                props.dataFields << id;
        }
    }
    return props;
}

void CSlideProps::SaveProfile() const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSettings, kDelay, delay);
    profile.WriteString(kSettings, kPathMidi, pathMidi);
    for (const auto& [name, member] : kSwitches)
        profile.WriteInt(kSettings, name, this->*member);

    profile.WriteInt(kFieldsSection, kFieldCount, dataFields.size());
    for (int i = 0; i < dataFields.size(); ++i)
        profile.WriteInt(kFieldsSection, FieldEntry(i), static_cast<int>(dataFields[i]));
}

QVariantMap CSlideProps::ToMap() const
{
    QList<int> fields;
    for (const DataFieldId id : dataFields)
        fields << static_cast<int>(id);

    QVariantMap map{{kDelay, delay}, {kPathMidi, pathMidi}, {kFields, QVariant::fromValue(fields)}};
    for (const auto& [name, member] : kSwitches)
        map[name] = this->*member;
    return map;
}

bool CSlideProps::TakeFrom(const QVariantMap& map)
{
    CSlideProps taken = *this;
    taken.delay = ValueOr(map[kDelay], delay);
    taken.pathMidi = ValueOr(map[kPathMidi], pathMidi);
    for (const auto& [name, member] : kSwitches)
        taken.*member = ValueOr(map[name], this->*member);
    if (map.contains(kFields)) {
        const std::optional<DataFieldIds> captions = CaptionsOf(ValueOr(map[kFields], QList<int>()));
        if (!captions)
            return false;
        taken.dataFields = *captions;
    }
    if (!IsDelay(taken.delay) || !IsMidiPath(taken.pathMidi))
        return false;
    *this = std::move(taken);
    return true;
}

} // namespace tessaly
