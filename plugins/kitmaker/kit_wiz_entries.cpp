#include "plugins/kitmaker/kit_wiz_entries.h"

#include <QLocale>

#include <cmath>

namespace tessaly {
namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kSecondsPerMs = 0.001;
constexpr double kHalf = 0.5;
/// Enough digits to show every stored millisecond, and none of the binary rounding.
constexpr int kDelayDigits = 15;

/// The user's notation first; the C notation is taken too, as the profile and most examples write it.
std::optional<double> TypedNumber(const QString& text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

IncludeChoice IncludeChoiceOf(const KitSettings& settings)
{
    if (!settings.includeThumbnails)
        return IncludeChoice::PicturesOnly;
    return settings.includePictures ? IncludeChoice::Both : IncludeChoice::ThumbnailsOnly;
}

void ApplyIncludeChoice(IncludeChoice choice, KitSettings& settings)
{
    settings.includePictures = choice != IncludeChoice::ThumbnailsOnly;
    settings.includeThumbnails = choice != IncludeChoice::PicturesOnly;
}

QString ShownDelay(int delayMs)
{
    QLocale notation;
    notation.setNumberOptions(QLocale::OmitGroupSeparator); // "3600", not "3,600"
    return notation.toString(delayMs * kSecondsPerMs, 'g', kDelayDigits);
}

std::optional<int> TypedDelay(const QString& text)
{
    const auto seconds = TypedNumber(text);
    if (!seconds || *seconds < 0 || *seconds > KitSettings::kMaxDelaySeconds)
        return std::nullopt;
    return static_cast<int>(*seconds * kMsPerSecond + kHalf);
}

std::optional<int> TypedInteger(const QString& text, int least, int most)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= least && value <= most ? std::optional(value) : std::nullopt;
}

} // namespace tessaly
