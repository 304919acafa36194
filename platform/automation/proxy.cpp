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
#include <deque>
#include <map>
#include <ranges>
#include <unordered_set>

namespace tessaly::automation {
namespace {

using namespace std::chrono_literals;

/// The bus's own limit comes later, so that its error, which also stands for a departed server, never
/// decides.
constexpr auto kBusLimitMargin = 5s;

/// A posted call waits for its answer as long as its server is on the bus, which tells when the server
/// leaves; a server stopped for this long is taken as gone.
constexpr std::chrono::milliseconds kPostAnswerLimit = 24h;

/// The longest pause before a server that refuses posted calls as busy is asked again.
constexpr std::chrono::milliseconds kBusyPauseLimit = 3s;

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

/// The bus's own answer for a peer that is gone or was never there.
bool MeansPeerAbsent(const QDBusMessage& reply)
{
    switch (QDBusError(reply).type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoReply:
    case QDBusError::Disconnected:
    case QDBusError::NoServer:
    case QDBusError::NoNetwork:
        return true;
    default:
        return reply.errorName() == kNameHasNoOwner;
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
    if (MeansPeerAbsent(reply))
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

/// Equal values hash alike, whatever type each side carries; a value of a kind that is not read here adds
/// nothing, so calls that differ only there are told apart by comparing them.
size_t ArgumentHash(const QVariant& argument, size_t seed)
{
    switch (argument.typeId()) {
    case QMetaType::QString:
        return qHash(argument.toString(), seed);
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return qHash(argument.toDouble(), seed);
    default:
        break;
    }
    if (argument.typeId() == qMetaTypeId<QList<int>>()) {
        const auto ids = argument.value<QList<int>>();
        return qHashRange(ids.begin(), ids.end(), seed);
    }
    return seed;
}

struct CallHash {
    size_t operator()(const QDBusMessage& call) const
    {
        size_t hash = qHashMulti(0, call.service(), call.path(), call.interface(), call.member());
        for (const QVariant& argument : call.arguments())
            hash = ArgumentHash(argument, hash);
        return hash;
    }
};

struct SameCall {
    bool operator()(const QDBusMessage& one, const QDBusMessage& other) const
    {
        return IsSameCall(one, other);
    }
};

/// Posted calls on their way until their servers take them, in the order posted. A server has one of them
/// on the wire at a time, so that one that stops answering holds a single answer to come (the bus allows
/// each connection only so many) and the others wait here. An equal post to the same server, made while one
/// waits here, is carried by that one. A server that refuses as busy is left alone for a while, longer with
/// each refusal in a row.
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
        // Sent so, a call expects no answer: nobody would be left to take it.
        if (m_ending)
            return void(QDBusConnection::sessionBus().send(call));
        const auto [entry, added] = m_servers.try_emplace(call.service());
        Server& server = entry->second;
        if (!server.waiting.insert(call).second)
            return;
        server.calls.push_back(call);
        if (added)
            SendFirst(entry->first);
    }

private:
    struct Server {
        /// The first is on the wire, or waits to be sent again.
        std::deque<QDBusMessage> calls;
        /// Those of the calls that are not on the wire, so that a post finds an equal one at once.
        std::unordered_set<QDBusMessage, CallHash, SameCall> waiting;
        bool onTheWire = false;
        std::chrono::milliseconds pause{0};
    };
    using Servers = std::map<QString, Server>;

    explicit PostedCalls(QObject* parent) : QObject(parent)
    {
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &PostedCalls::SendAllNow);
    }

    void SendFirst(const QString& name)
    {
        // The program may have begun to end during a pause.
        const auto entry = m_servers.find(name);
        if (entry == m_servers.end())
            return;
        Server& server = entry->second;
        server.onTheWire = true;
        server.waiting.erase(server.calls.front());
        new PendingAnswer(server.calls.front(), kPostAnswerLimit, this,
                          [this, name](const QDBusMessage* reply) { Answered(name, reply); });
    }

    void Answered(const QString& name, const QDBusMessage* reply)
    {
        const auto entry = m_servers.find(name);
        if (entry == m_servers.end())
            return;
        Server& server = entry->second;
        server.onTheWire = false;
        if (IsBusyAnswer(reply))
            return PauseAfterRefusal(name, server);
        if (!reply)
            return Drop(entry, "gives no answer");
        if (reply->type() != QDBusMessage::ReplyMessage && MeansPeerAbsent(*reply))
            return Drop(entry, "has left the bus");
        server.pause = 0ms;
        server.calls.pop_front();
        if (server.calls.empty())
            m_servers.erase(entry);
        else
            SendFirst(name);
    }

    /// The refused call is made again later, and carries the equal ones posted meanwhile.
    void PauseAfterRefusal(const QString& name, Server& server)
    {
        const QDBusMessage refused = server.calls.front();
        if (server.waiting.erase(refused) != 0)
            std::erase_if(server.calls, [&](const QDBusMessage& call) { return IsSameCall(call, refused); });
        else
            server.calls.pop_front();
        server.calls.push_front(refused);
        server.waiting.insert(refused);
        server.pause = std::clamp(2 * server.pause, kBusyRetryInterval, kBusyPauseLimit);
        QTimer::singleShot(server.pause, this, [this, name] { SendFirst(name); });
    }

    void Drop(Servers::iterator entry, const char* why)
    {
        qWarning("%s %s: %zu notices are dropped", qPrintable(entry->first), why, entry->second.calls.size());
        m_servers.erase(entry);
    }

    /// When the program ends, whatever waits goes out at once, and so does whatever is posted from then on,
    /// as the server may still take it.
    void SendAllNow()
    {
        m_ending = true;
        QDBusConnection bus = QDBusConnection::sessionBus();
        for (auto& [name, server] : std::exchange(m_servers, {})) {
            for (const QDBusMessage& call : server.calls | std::views::drop(server.onTheWire ? 1 : 0))
                bus.send(call);
        }
        // A round trip to the bus, so that the calls are out before the connection closes.
        if (const QDBusConnectionInterface* daemon = bus.interface())
            daemon->isServiceRegistered(bus.baseService());
    }

    Servers m_servers;
    bool m_ending = false;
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
