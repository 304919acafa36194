#include "shared/database/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tessaly {
namespace {

constexpr qint64 kJulianDayOfZero = 2'415'019;
constexpr double kMillisecondsADay = 86'400'000;
constexpr double kStartOfYear100 = -657'434;
constexpr double kStartOfYear10000 = 2'958'466;

} // namespace

double ToDayNumber(const QDateTime& date)
{
    if (!date.isValid())
        return 0;
    const QDateTime local = date.toLocalTime();
    return static_cast<double>(local.date().toJulianDay() - kJulianDayOfZero) +
           local.time().msecsSinceStartOfDay() / kMillisecondsADay;
}

std::optional<WallClock> ToWallClock(double days)
{
    if (days == 0 || !(days >= kStartOfYear100 && days < kStartOfYear10000))
        return {};
    const double milliseconds = std::round(days * kMillisecondsADay);
    const double day = std::floor(milliseconds / kMillisecondsADay);
    const QDate date = QDate::fromJulianDay(kJulianDayOfZero + static_cast<qint64>(day));
    const QTime time =
        QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds - day * kMillisecondsADay));
    return WallClock{date, time};
}

QDateTime FromDayNumber(double days)
{
    const std::optional<WallClock> clock = ToWallClock(days);
    if (!clock)
        return {};
    const auto [date, time] = *clock;
    QDateTime local(date, time);
    if (local.isValid())
        return local;
    // A time that this zone's clocks skipped, stored in another zone.
    return QDateTime(date, time, Qt::OffsetFromUTC, date.addDays(-1).startOfDay().offsetFromUtc())
        .toLocalTime();
}

QString FormatDate(QDate date)
{
    static const QRegularExpression year("y+");
    const QLocale locale;
    return locale.toString(date, locale.dateFormat(QLocale::ShortFormat).replace(year, "yyyy"));
}

QString FormatTimeSuffix(QTime time)
{
    static const QRegularExpression minutes("([:.])mm(?![:.]s)");
    if (time == QTime(0, 0))
        return {};
    const QLocale locale;
    return ' ' +
           locale.toString(time, locale.timeFormat(QLocale::ShortFormat).replace(minutes, "\\1mm\\1ss"));
}

QString FormatDateTime(const QDateTime& date)
{
    return date.isValid() ? FormatDate(date.date()) + FormatTimeSuffix(date.time()) : QString();
}

} // namespace tessaly
