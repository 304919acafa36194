#include "platform/base/time_zone.h"
#include "tests/kit/kit.h"

#include <QDateTime>
#include <QProcess>

namespace tessaly {
namespace {

/// What date(1) says of the offset at that moment, with the zone left to the system.
int SystemOffsetSeconds(const QString& moment)
{
    QProcess date;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("TZ");
    date.setProcessEnvironment(environment);
    date.start("date", {"-d", moment, "+%z"});
    EXPECT_TRUE(date.waitForFinished());
    const QString offset = QString::fromLatin1(date.readAllStandardOutput()).trimmed(); // +hhmm
    const int sign = offset.startsWith('-') ? -1 : 1;
    return sign * (offset.mid(1, 2).toInt() * 3600 + offset.mid(3, 2).toInt() * 60);
}

TEST(TimeZone, IsReadOnceAndStaysTheSystemsOwn)
{
    ReadTimeZoneOnce(); // the kit has done so already, as every program does
    EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
    for (const QDate day : {QDate(2024, 1, 15), QDate(2024, 7, 15)}) {
        const QDateTime noon(day, QTime(12, 0));
        EXPECT_EQ(noon.offsetFromUtc(), SystemOffsetSeconds(day.toString(Qt::ISODate) + " 12:00"))
            << day.toString(Qt::ISODate).toStdString();
    }

    // A zone that the user named stays.
    qputenv("TZ", "Europe/Berlin");
    ReadTimeZoneOnce();
    EXPECT_EQ(qgetenv("TZ"), "Europe/Berlin");
    qputenv("TZ", ":/etc/localtime");
}

} // namespace
} // namespace tessaly
