#include "plugins/websource/web_limits.h"

#include "shared/support/profile.h"

#include <charconv>

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kMaxTimeValue[] = "XMinutes";
constexpr char kMaxImagesValue[] = "XPics";
constexpr char kMaxSizeValue[] = "PicMaxSizeStr";
constexpr char kMinSizeValue[] = "PicMinSizeStr";

constexpr char kMaxTimeKey[] = "MaxTime";
constexpr char kMaxImagesKey[] = "MaxImages";
constexpr char kMaxSizeKey[] = "MaxImagesSize";
constexpr char kMinSizeKey[] = "MinImagesSize";

constexpr double kBytesPerKilobyte = 1024;
constexpr double kNoLimit = -1;

/// Like the C library's conversion: leading blanks, then as much of a number as there is; nothing gives 0.
/// Always in the C locale, whatever the user's is.
double ParseKilobytes(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0;
    const char* begin = bytes.constData();
    if (bytes.startsWith('+'))
        ++begin;
    std::from_chars(begin, bytes.constData() + bytes.size(), value);
    return value;
}

double KilobytesToBytes(double kilobytes)
{
    return kilobytes == kNoLimit ? kNoLimit : kilobytes * kBytesPerKilobyte;
}

QString BytesToText(double bytes)
{
    return QString::asprintf("%10.2f", bytes == kNoLimit ? kNoLimit : bytes / kBytesPerKilobyte);
}

bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

void Take(const QVariantMap& map, const char* key, int& member)
{
    bool exact = false;
    if (const QVariant value = map.value(key); IsNumber(value) && value.typeId() != QMetaType::Double) {
        const int number = value.toInt(&exact);
        if (exact)
            member = number;
    }
}

void Take(const QVariantMap& map, const char* key, double& member)
{
    if (const QVariant value = map.value(key); IsNumber(value))
        member = value.toDouble();
}

} // namespace

void WebLimits::ToMap(QVariantMap& map) const
{
    map.insert(kMaxTimeKey, maxTime);
    map.insert(kMaxImagesKey, maxImages);
    map.insert(kMaxSizeKey, maxImagesSize);
    map.insert(kMinSizeKey, minImagesSize);
}

QDeadlineTimer WebLimits::Deadline() const
{
    constexpr auto kLongest =
        std::chrono::duration_cast<std::chrono::minutes>(std::chrono::nanoseconds::max() / 2);
    return maxTime > 0 && maxTime < kLongest.count() ? QDeadlineTimer(std::chrono::minutes(maxTime))
                                                     : QDeadlineTimer(QDeadlineTimer::Forever);
}

WebLimits WebLimits::FromMap(const QVariantMap& map)
{
    // A map that names no size sets no limit: 0 bytes would refuse every JPEG.
    WebLimits limits{.maxImagesSize = kNoLimit, .minImagesSize = kNoLimit};
    Take(map, kMaxTimeKey, limits.maxTime);
    Take(map, kMaxImagesKey, limits.maxImages);
    Take(map, kMaxSizeKey, limits.maxImagesSize);
    Take(map, kMinSizeKey, limits.minImagesSize);
    return limits;
}

void WebLimits::Load()
{
    const SettingsFile profile = Profile();
    const auto count = [&](const char* name, int& member) {
        if (const int stored = profile.GetInt(kSection, name, member);
            stored >= 0 && stored <= kMostLimitCount)
            member = stored;
    };
    const auto size = [&](const char* name, double& member) {
        const double stored = ParseKilobytes(profile.GetString(kSection, name, BytesToText(member)));
        if (stored == kNoLimit || (stored >= 0 && stored <= kMostLimitKilobytes))
            member = KilobytesToBytes(stored);
    };
    count(kMaxTimeValue, maxTime);
    count(kMaxImagesValue, maxImages);
    size(kMaxSizeValue, maxImagesSize);
    size(kMinSizeValue, minImagesSize);
}

void WebLimits::Save() const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, kMaxTimeValue, maxTime);
    profile.WriteInt(kSection, kMaxImagesValue, maxImages);
    profile.WriteString(kSection, kMaxSizeValue, BytesToText(maxImagesSize));
    profile.WriteString(kSection, kMinSizeValue, BytesToText(minImagesSize));
}

} // namespace tessaly
