#pragma once

#include "platform/automation/bus_values.h"
#include "platform/base/answering_call.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QHash>

#include <functional>

namespace tessaly::automation {

/// The serving side of an automation object; the classes generated from the interface files derive from it.
/// Members run on the main thread, also while this program waits for a call of its own or shows a dialog,
/// and each answers when it returns: a member never waits for the user, and one that can't do its work now
/// refuses. A member whose work gave up on a lock answers busy (AnsweringCall). An exception that leaves a
/// member reaches the caller as a DispatchError.
class Server : public QDBusVirtualObject {
    Q_OBJECT

public:
    ~Server() override;

    /// Lists the object among the running ones. False without a session bus.
    bool Register();
    void Revoke();

    /// Takes the name that only one instance of the class can own. False when another has it.
    bool ClaimSingleInstance();

    /// What others call this object by; a controller hands it to the objects that it controls.
    QString BusName() const;

signals:
    /// Every program that has driven this object has left the bus.
    void ClientsLeft();

protected:
    Server(QString className, QString introspection);

    template <typename Self, typename Returned, typename... Parameters>
    void AddMethod(const QString& name, Returned (Self::*member)(Parameters...))
    {
        m_methods[name] = Bind(member);
    }

    template <typename Self, typename Value>
    void AddGetter(const QString& name, Value (Self::*member)())
    {
        m_getters[name] = Bind(member);
    }

    template <typename Self, typename Value>
    void AddSetter(const QString& name, void (Self::*member)(Value))
    {
        m_setters[name] = Bind(member);
    }

private:
    using Member = std::function<QVariantList(const QVariantList&)>;

    template <typename Self, typename Returned, typename... Parameters>
    Member Bind(Returned (Self::*member)(Parameters...))
    {
        return [self = static_cast<Self*>(this), member](const QVariantList& values) -> QVariantList {
            if (values.size() != sizeof...(Parameters))
                throw Error({}, E_BAD_ARGUMENT_COUNT);
            const auto invoke = [&]<std::size_t... Index>(std::index_sequence<Index...>)
            {
                return (self->*member)(FromBus<std::decay_t<Parameters>>(values[Index])...);
            };
            if constexpr (std::is_void_v<Returned>) {
                invoke(std::index_sequence_for<Parameters...>());
                return {};
            } else if constexpr (std::is_same_v<Returned, Result>) {
                return {ToBus(AnsweringCall::Answer(invoke(std::index_sequence_for<Parameters...>())))};
            } else {
                return {ToBus(invoke(std::index_sequence_for<Parameters...>()))};
            }
        };
    }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    QDBusMessage Answer(const QDBusMessage& call);
    QDBusMessage AnswerMethod(const QDBusMessage& call);
    QDBusMessage AnswerProperty(const QDBusMessage& call);
    void AddClient(const QString& client);
    void RemoveClient(const QString& client);
    void ReportIfClientsLeft();

    QString m_className;
    QString m_introspection;
    QHash<QString, Member> m_methods;
    QHash<QString, Member> m_getters;
    QHash<QString, Member> m_setters;
    int m_callsInProgress = 0;
    QDBusServiceWatcher m_clients;
    bool m_hadClient = false;
    QStringList m_ownedNames;
};

} // namespace tessaly::automation
