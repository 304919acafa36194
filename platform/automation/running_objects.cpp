#include "platform/automation/running_objects.h"

#include "platform/automation/names.h"
#include "platform/automation/proxy.h"
#include "platform/base/nested_dispatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <csignal>

namespace tessaly::automation {
namespace {

constexpr std::chrono::milliseconds kLivenessInterval{100};

/// A detached process is not ours to wait for, and may linger as a zombie until someone reaps it.
bool IsAlive(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    return status.open(QIODevice::ReadOnly) && !status.readAll().contains("\nState:\tZ");
}

/// False when the program ended, or is still without the name when the limit is up.
bool WaitForName(const QString& name, qint64 pid, std::chrono::milliseconds limit)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const auto isOwned = [&] { return bus.interface()->isServiceRegistered(name).value(); };

    QEventLoop loop;
    QDBusServiceWatcher watcher(name, bus, QDBusServiceWatcher::WatchForRegistration);
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer liveness;
    liveness.callOnTimeout([&] {
        if (!IsAlive(pid) || !bus.isConnected())
            loop.quit();
    });
    liveness.start(kLivenessInterval);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout(&loop, &QEventLoop::quit);
    deadline.start(limit);

    const NestedDispatch waiting;
    if (!isOwned())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return isOwned();
}

} // namespace

bool IsBusAvailable()
{
    return QDBusConnection::sessionBus().isConnected();
}

QStringList RunningObjects(const QString& className)
{
    if (!IsBusAvailable())
        return {};
    QStringList names = QDBusConnection::sessionBus().interface()->registeredServiceNames();
    names.removeIf([&](const QString& name) { return !name.startsWith(InstancePrefix(className)); });
    return names;
}

QString CreateObject(const QString& className, const QString& program, std::chrono::milliseconds limit)
{
    if (!IsBusAvailable())
        throw Error({}, E_NO_SESSION_BUS);

    qint64 pid = 0;
    if (program.isEmpty() || !QProcess::startDetached(program, {kAutomationSwitch}, {}, &pid))
        throw Error({}, E_CLASS_NOT_REGISTERED);

    QString name = InstancePrefix(className) + QString::number(pid);
    if (WaitForName(name, pid, limit))
        return name;
    if (IsAlive(pid)) {
        // Nobody will be its client, so a late start would leave it waiting for one without end.
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        throw Error({}, E_SERVER_NOT_ANSWERING);
    }
    throw Error({}, E_SERVER_START_FAILED);
}

} // namespace tessaly::automation
