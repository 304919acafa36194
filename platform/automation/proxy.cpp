#include "platform/automation/proxy.h"

#include "platform/automation/names.h"
#include "platform/base/nested_dispatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QTimer>

namespace tessaly::automation {
namespace {

using namespace std::chrono_literals;

/// The bus's own limit comes later, so that its error, which also stands for a departed server, never
/// decides.
constexpr auto kBusLimitMargin = 5s;

QDBusPendingCall Send(const QDBusMessage& call, std::chrono::milliseconds limit)
{
    return QDBusConnection::sessionBus().asyncCall(call, static_cast<int>((limit + kBusLimitMargin).count()));
}

QDBusMessage WaitForReply(const QDBusMessage& call, std::chrono::milliseconds limit)
{
    QDBusPendingCallWatcher pending(Send(call, limit));
    const NestedDispatch waiting;
    QEventLoop loop;
    QObject::connect(&pending, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.callOnTimeout(&loop, &QEventLoop::quit);
    deadline.start(limit);
    if (!pending.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (pending.isFinished())
        return pending.reply();
    if (!deadline.isActive())
        throw Error({}, E_SERVER_NOT_ANSWERING);
    // The loop also ends when the program is told to quit.
    throw Error({}, E_ABORT);
}

[[noreturn]] void ThrowFailure(const QDBusMessage& reply, const QString& interface)
{
    const ErrorInfo info{.description = reply.errorMessage(), .interfaceId = interface};
    if (reply.errorName() == kExceptionError)
        throw DispatchError(info, static_cast<Result>(reply.arguments().value(1).toInt()));

    switch (QDBusError(reply).type()) {
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::NotSupported:
        throw DispatchError(info, E_NOTIMPL);
    case QDBusError::InvalidArgs:
        throw DispatchError(info, E_INVALIDARG);
    default:
        throw Error({}, E_SERVER_UNAVAILABLE);
    }
}

/// An answer to come, told once, on the main thread, and only while its context lives.
class PendingAnswer : public QObject {
public:
    PendingAnswer(const QDBusMessage& call, std::chrono::milliseconds limit, QObject* context,
                  std::function<void(const QDBusMessage* reply)> answered)
        : QObject(context), m_watcher(Send(call, limit)), m_answered(std::move(answered))
    {
        connect(&m_watcher, &QDBusPendingCallWatcher::finished, this, [this] { Tell(m_watcher.reply()); });
        m_deadline.setSingleShot(true);
        m_deadline.callOnTimeout(this, [this] { Tell(std::nullopt); });
        m_deadline.start(limit);
    }

private:
    void Tell(const std::optional<QDBusMessage>& reply)
    {
        m_deadline.stop();
        m_watcher.disconnect(this);
        deleteLater();
        // Whatever is told may end the context, and this with it.
        const auto answered = std::move(m_answered);
        answered(reply ? &*reply : nullptr);
    }

    QDBusPendingCallWatcher m_watcher;
    QTimer m_deadline;
    std::function<void(const QDBusMessage* reply)> m_answered;
};

/// The answer is read only to learn whether the server refused the call as busy.
void PostUntilTaken(const QDBusMessage& call)
{
    new PendingAnswer(call, kReplyTimeLimit, QCoreApplication::instance(), [call](const QDBusMessage* reply) {
        if (reply && reply->type() == QDBusMessage::ReplyMessage && !reply->arguments().isEmpty() &&
            reply->arguments().first() == ToBus(E_SERVER_BUSY)) {
            QTimer::singleShot(kBusyRetryInterval, QCoreApplication::instance(),
                               [call] { PostUntilTaken(call); });
        }
    });
}

} // namespace

Proxy::Proxy(QString className, QString busName)
    : m_className(std::move(className)), m_busName(std::move(busName))
{
    qDBusRegisterMetaType<QList<int>>();
}

bool Proxy::IsRunning() const
{
    if (!IsAttached())
        return false;
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(m_busName);
}

QVariant Proxy::GetProperty(const QString& name) const
{
    const QVariantList reply = Invoke(kPropertiesInterface, "Get", {InterfaceName(m_className), name});
    return reply.value(0).value<QDBusVariant>().variant();
}

void Proxy::SetProperty(const QString& name, const QVariant& value) const
{
    Invoke(kPropertiesInterface, "Set", {InterfaceName(m_className), name, ToBus(QDBusVariant(value))});
}

QVariantList Proxy::CallMember(const QString& member, const QVariantList& arguments) const
{
    return Invoke(InterfaceName(m_className), member, arguments);
}

void Proxy::PostMember(const QString& member, const QVariantList& arguments) const
{
    if (IsAttached())
        PostUntilTaken(MakeCall(InterfaceName(m_className), member, arguments));
}

void Proxy::AskMember(const QString& member, const QVariantList& arguments, QObject* context,
                      Answered answered) const
{
    if (!IsAttached()) {
        QTimer::singleShot(0, context, [answered] { answered(E_SERVER_UNAVAILABLE, {}); });
        return;
    }
    new PendingAnswer(MakeCall(InterfaceName(m_className), member, arguments), m_replyTimeLimit, context,
                      [answered = std::move(answered)](const QDBusMessage* reply) {
                          if (!reply)
                              answered(E_SERVER_NOT_ANSWERING, {});
                          else if (reply->type() != QDBusMessage::ReplyMessage)
                              answered(E_SERVER_UNAVAILABLE, {});
                          else
                              answered(S_OK, reply->arguments());
                      });
}

QDBusMessage Proxy::MakeCall(const QString& interface, const QString& member,
                             const QVariantList& arguments) const
{
    auto call = QDBusMessage::createMethodCall(m_busName, ObjectPath(m_className), interface, member);
    call.setArguments(arguments);
    call.setAutoStartService(false);
    return call;
}

QVariantList Proxy::Invoke(const QString& interface, const QString& member,
                           const QVariantList& arguments) const
{
    if (!IsAttached())
        throw Error({}, E_SERVER_UNAVAILABLE);
    const QDBusMessage call = MakeCall(interface, member, arguments);

    // This proxy may be destroyed by whatever runs during the wait: only locals are used from here on.
    const QDBusMessage reply = WaitForReply(call, m_replyTimeLimit);
    if (reply.type() != QDBusMessage::ReplyMessage)
        ThrowFailure(reply, interface);
    return reply.arguments();
}

} // namespace tessaly::automation
