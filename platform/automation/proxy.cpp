#include "platform/automation/proxy.h"

#include "platform/automation/names.h"
#include "platform/base/nested_dispatch.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <list>

namespace tessaly::automation {
namespace {

using namespace std::chrono_literals;

/// The bus's own limit comes later, so that its error, which also stands for a departed server, never
/// decides.
constexpr auto kBusLimitMargin = 5s;

/// A posted call waits for its answer as long as its server is on the bus, which tells when the server
/// leaves; a server stopped for this long is taken as gone.
constexpr std::chrono::milliseconds kPostAnswerLimit = 24h;

constexpr char kNameHasNoOwner[] = "org.freedesktop.DBus.Error.NameHasNoOwner";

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

/// The code that a failure reply of ours carries after its text, as either kind of 32-bit number. A reply
/// that is missing it, or carries anything but a failure, still failed.
Result CodeOf(const QDBusMessage& reply)
{
    for (const QVariant& argument : reply.arguments()) {
        if (argument.typeId() != QMetaType::Int && argument.typeId() != QMetaType::UInt)
            continue;
        const auto code = static_cast<Result>(static_cast<std::int32_t>(argument.toUInt()));
        return Failed(code) ? code : E_UNEXPECTED;
    }
    return E_UNEXPECTED;
}

/// The bus's own answers for a peer that is gone or was never there.
bool MeansPeerAbsent(QDBusError::ErrorType type)
{
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork:
        return true;
    default:
        return false;
    }
}

/// The one reading of a failure reply, whether the caller waits for it or is told of it.
Result ResultOf(const QDBusMessage& reply)
{
    if (reply.errorName() == kExceptionError)
        return CodeOf(reply);
    const QDBusError::ErrorType type = QDBusError(reply).type();
    switch (type) {
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownInterface:
    case QDBusError::NotSupported:
        return E_NOTIMPL;
    case QDBusError::InvalidArgs:
        return E_INVALIDARG;
    default:
        break;
    }
    if (MeansPeerAbsent(type) || reply.errorName() == kNameHasNoOwner)
        return E_SERVER_UNAVAILABLE;
    return E_FAIL;
}

[[noreturn]] void ThrowFailure(const QDBusMessage& reply, const QString& interface)
{
    const Result code = ResultOf(reply);
    if (code == E_SERVER_UNAVAILABLE && reply.errorName() != kExceptionError)
        throw Error({}, code);
    throw DispatchError({.description = reply.errorMessage(), .interfaceId = interface}, code);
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

bool IsBusyAnswer(const QDBusMessage* reply)
{
    return reply && reply->type() == QDBusMessage::ReplyMessage && !reply->arguments().isEmpty() &&
           reply->arguments().first() == ToBus(E_SERVER_BUSY);
}

bool IsSameCall(const QDBusMessage& one, const QDBusMessage& other)
{
    return one.service() == other.service() && one.path() == other.path() &&
           one.interface() == other.interface() && one.member() == other.member() &&
           one.arguments() == other.arguments();
}

/// Posted calls on their way until their servers take them. An equal post to the same server, made while
/// one is still on its way, is carried by that one.
class PostedCalls : public QObject {
public:
    static PostedCalls& Instance()
    {
        static QPointer<PostedCalls> instance;
        if (!instance)
            instance = new PostedCalls(QCoreApplication::instance());
        return *instance;
    }

    void Post(const QDBusMessage& call)
    {
        const auto equal = std::ranges::find_if(
            m_calls, [&](const Posted& posted) { return IsSameCall(posted.call, call); });
        if (equal == m_calls.end())
            return Send(m_calls.insert(m_calls.end(), Posted{call}));
        // One that the server may be taking right now is sent once more after it; one that waits to be
        // sent again already carries this post.
        equal->again = equal->sending;
    }

private:
    struct Posted {
        QDBusMessage call;
        bool sending = false;
        bool again = false;
    };
    using Iterator = std::list<Posted>::iterator;

    using QObject::QObject;

    void Send(Iterator posted)
    {
        posted->sending = true;
        posted->again = false;
        new PendingAnswer(posted->call, kPostAnswerLimit, this, [this, posted](const QDBusMessage* reply) {
            posted->sending = false;
            if (IsBusyAnswer(reply)) {
                QTimer::singleShot(kBusyRetryInterval, this, [this, posted] { Send(posted); });
                return;
            }
            if (!reply)
                qWarning("%s.%s to %s: no answer, the notice is dropped",
                         qPrintable(posted->call.interface()), qPrintable(posted->call.member()),
                         qPrintable(posted->call.service()));
            else if (posted->again)
                return Send(posted);
            m_calls.erase(posted);
        });
    }

    std::list<Posted> m_calls;
};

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
        PostedCalls::Instance().Post(MakeCall(InterfaceName(m_className), member, arguments));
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
                              answered(ResultOf(*reply), {});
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
