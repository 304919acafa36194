#include "platform/automation/server.h"

#include "platform/automation/names.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
#include <QPointer>

namespace tessaly::automation {
namespace {

/// The text goes first and the code second. The bus leaves an empty text out, which would put the code first.
QDBusMessage ExceptionReply(const QDBusMessage& call, const QString& text, Result code)
{
    QDBusMessage reply = call.createErrorReply(kExceptionError, text);
    if (text.isEmpty())
        reply << QString();
    return reply << ToBus(code);
}

} // namespace

Server::Server(QString className, QString introspection)
    : m_className(std::move(className)), m_introspection(std::move(introspection))
{
    qDBusRegisterMetaType<QList<int>>();
    m_clients.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(&m_clients, &QDBusServiceWatcher::serviceUnregistered, this, &Server::RemoveClient);
}

Server::~Server()
{
    Revoke();
}

QString Server::BusName() const
{
    return InstancePrefix(m_className) + QString::number(QCoreApplication::applicationPid());
}

bool Server::Register()
{
    if (m_ownedNames.contains(BusName()))
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_clients.setConnection(bus);
    if (!bus.registerVirtualObject(ObjectPath(m_className), this))
        return false;
    if (!bus.registerService(BusName())) {
        bus.unregisterObject(ObjectPath(m_className));
        return false;
    }
    m_ownedNames << BusName();
    return true;
}

bool Server::ClaimSingleInstance()
{
    if (!Register() || !QDBusConnection::sessionBus().registerService(InterfaceName(m_className)))
        return false;
    m_ownedNames << InterfaceName(m_className);
    return true;
}

void Server::Revoke()
{
    if (m_ownedNames.isEmpty())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString& name : std::exchange(m_ownedNames, {}))
        bus.unregisterService(name);
    bus.unregisterObject(ObjectPath(m_className));
}

QString Server::introspect(const QString&) const
{
    return m_introspection;
}

bool Server::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString interface = message.interface();
    if (!interface.isEmpty() && interface != InterfaceName(m_className) && interface != kPropertiesInterface)
        return false;

    const QPointer<Server> alive(this);
    ++m_callsInProgress;
    const QDBusMessage reply = [&] {
        const AnsweringCall answering;
        return Answer(message);
    }();
    if (message.isReplyRequired())
        connection.send(reply);
    if (alive) {
        --m_callsInProgress;
        ReportIfClientsLeft();
    }
    return true;
}

QDBusMessage Server::Answer(const QDBusMessage& call)
{
    try {
        return call.interface() == kPropertiesInterface ? AnswerProperty(call) : AnswerMethod(call);
    } catch (const Error& error) {
        return ExceptionReply(call, error.Text(), error.Code());
    } catch (const std::bad_alloc&) {
        return ExceptionReply(call, {}, E_OUTOFMEMORY);
    } catch (const std::exception&) {
        return ExceptionReply(call, {}, E_UNEXPECTED);
    }
}

QDBusMessage Server::AnswerMethod(const QDBusMessage& call)
{
    const Member method = m_methods.value(call.member());
    if (!method)
        return call.createErrorReply(QDBusError::UnknownMethod, "No such member: " + call.member());
    AddClient(call.service());
    return call.createReply(method(call.arguments()));
}

// Reading a property doesn't make a client: whoever searches the running objects reads every one.
QDBusMessage Server::AnswerProperty(const QDBusMessage& call)
{
    const QString name = call.arguments().value(1).toString();
    if (call.member() == "Get" && m_getters.contains(name))
        return call.createReply(QVariant::fromValue(QDBusVariant(m_getters[name]({}).first())));

    if (call.member() == "Set" && m_setters.contains(name)) {
        AddClient(call.service());
        return call.createReply(m_setters[name]({call.arguments().value(2).value<QDBusVariant>().variant()}));
    }

    if (call.member() == "GetAll") {
        QVariantMap values;
        for (const auto& [property, getter] : m_getters.asKeyValueRange())
            values[property] = getter({}).first();
        return call.createReply(values);
    }
    return call.createErrorReply(QDBusError::NotSupported, "The property does not support this: " + name);
}

void Server::AddClient(const QString& client)
{
    if (m_clients.watchedServices().contains(client))
        return;
    m_hadClient = true;
    m_clients.addWatchedService(client);
    // It may have left before the watch began.
    if (!m_clients.connection().interface()->isServiceRegistered(client))
        m_clients.removeWatchedService(client);
}

void Server::RemoveClient(const QString& client)
{
    m_clients.removeWatchedService(client);
    ReportIfClientsLeft();
}

void Server::ReportIfClientsLeft()
{
    if (m_hadClient && m_callsInProgress == 0 && m_clients.watchedServices().isEmpty()) {
        m_hadClient = false;
        emit ClientsLeft();
    }
}

} // namespace tessaly::automation
