#pragma once

// In the database and on the bus a date is a number of days since 1899-12-30, local time. The zero date means
// "no date" and is the null QDateTime.

#include <QDateTime>

namespace tessaly {

double ToDayNumber(const QDateTime& date);

/// Exact to the millisecond. Null also for a number outside the years 100 to 9999.
QDateTime FromDayNumber(double days);

/// In the user's locale, with all digits of the year, and without the time when that is midnight.
QString FormatDateTime(const QDateTime& date);

} // namespace tessaly
