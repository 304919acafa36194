#include "platform/base/memory.h"

#include <QFile>

namespace tessaly {

bool HasEnoughMemory(qint64 bytes)
{
    constexpr qint64 kUnit = 1024;

    QFile statistics("/proc/meminfo");
    if (!statistics.open(QIODevice::ReadOnly))
        return true;
    qint64 available = 0;
    for (const QByteArray& line : statistics.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:") || line.startsWith("SwapFree:"))
            available += line.simplified().split(' ').value(1).toLongLong() * kUnit;
    }
    return available == 0 || bytes <= available;
}

} // namespace tessaly
