#include "platform/base/time_zone.h"

#include <QtGlobal>

#include <ctime>

namespace tessaly {

void ReadTimeZoneOnce()
{
    if (!qEnvironmentVariableIsEmpty("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace tessaly
