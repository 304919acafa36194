#pragma once

// In the database and on the bus a date is a number of days since 1899-12-30, local time. The zero date means
// "no date" and is the null QDateTime.

#include <QDateTime>

#include <optional>

namespace tessaly {

double ToDayNumber(const QDateTime& date);

/// Exact to the millisecond. Null also for a number outside the years 100 to 9999.
QDateTime FromDayNumber(double days);

struct WallClock {
    QDate date;
    QTime time;
};

/// The same without asking the time zone, which is slow.
std::optional<WallClock> ToWallClock(double days);

/// In the user's locale, with all digits of the year, and without the time when that is midnight.
QString FormatDateTime(const QDateTime& date);

/// The two halves of that text.
QString FormatDate(QDate date);
QString FormatTimeSuffix(QTime time);

} // namespace tessaly
