#include "platform/desktop/screen_saver_inhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingReply>

namespace tessaly {
namespace {

QDBusPendingCall CallScreenSaver(const QString& method, const QVariantList& arguments)
{
    const QString service = "org.freedesktop.ScreenSaver";
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, "/org/freedesktop/ScreenSaver", service, method);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return QDBusConnection::sessionBus().asyncCall(call);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& program, const QString& reason)
    : m_request(std::make_unique<QDBusPendingCall>(CallScreenSaver("Inhibit", {program, reason})))
{
}

ScreenSaverInhibitor::~ScreenSaverInhibitor()
{
    // The cookie may not have come yet. Should the program end first, leaving the bus lifts the ban.
    auto* watcher = new QDBusPendingCallWatcher(*m_request, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher] {
        if (const QDBusPendingReply<uint> cookie = *watcher; cookie.isValid())
            CallScreenSaver("UnInhibit", {cookie.value()});
        watcher->deleteLater();
    });
}

} // namespace tessaly
