#include "shared/support/locale_numbers.h"

#include "resources/strings/general.h"
#include "shared/support/resource_library.h"

#include <QLocale>

#include <cmath>

namespace tessaly {
namespace {

constexpr int kUsualDecimals = 2;
constexpr qint64 kMostShownAsBytes = 1000;
constexpr qint64 kMostShownAsKilobytes = 1'000'000;
constexpr double kKilobyte = 1024;

QLocale UserLocale(Grouping grouping)
{
    QLocale locale;
    locale.setNumberOptions(grouping == Grouping::On ? QLocale::DefaultNumberOptions
                                                     : QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString FormatIntLocale(qint64 number)
{
    return UserLocale(Grouping::On).toString(number);
}

QString FormatDoubleLocale(double number, int decimals, Grouping grouping)
{
    if (decimals < 0)
        decimals = kUsualDecimals;
    // Going through millionths rounds 1.005 up, as it reads, although its binary value lies just below.
    constexpr double kMillion = 1e6;
    const double scale = std::pow(10, decimals);
    const double rounded = std::round(std::round(number * kMillion) * scale / kMillion) / scale;
    return UserLocale(grouping).toString(rounded, 'f', decimals);
}

QString FormatByteSize(qint64 bytes)
{
    const QString exact = FormatIntLocale(bytes);
    if (bytes <= kMostShownAsBytes)
        return FormatString(ids::SizeInBytes, {exact});

    const bool megabytes = bytes > kMostShownAsKilobytes;
    const double value = static_cast<double>(bytes) / (megabytes ? kKilobyte * kKilobyte : kKilobyte);
    const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    return FormatString(megabytes ? ids::SizeInMegabytes : ids::SizeInKilobytes,
                        {FormatDoubleLocale(value, decimals, Grouping::On), exact});
}

} // namespace tessaly
