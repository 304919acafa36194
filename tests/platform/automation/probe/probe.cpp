#include "tests/platform/automation/probe/probe.h"

#include <QThread>

#include <csignal>

namespace tessaly::automation {

QString Probe::Describe(const QString& text, bool flag, short code, double date, const QList<int>& ids,
                        const QVariantMap& parameters)
{
    QStringList words{text, flag ? "yes" : "no", QString::number(code), QString::number(date, 'f', 2)};
    for (const int id : ids)
        words << QString::number(id);
    for (const auto& [name, value] : parameters.asKeyValueRange())
        words << name + '=' + value.toString();
    return words.join(' ');
}

Result Probe::Stall(int milliseconds)
{
    QThread::msleep(milliseconds);
    return S_FALSE;
}

Result Probe::Knock(int value)
{
    if (busy) {
        refused << value;
        return E_SERVER_BUSY;
    }
    taken << value;
    return S_OK;
}

void Probe::Die()
{
    std::raise(SIGKILL);
}

} // namespace tessaly::automation
