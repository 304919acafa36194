#pragma once

#include "platform/automation/bus_values.h"
#include "platform/base/answering_call.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <chrono>
#include <functional>
#include <optional>

namespace tessaly::automation {

/// What a server answers to a call that it can't carry out now; the caller may make it again.
inline constexpr Result E_SERVER_BUSY = E_ALBUM_BUSY;

/// How long a call waits for its answer. Servers answer within a second, or refuse as busy, whatever dialogs
/// they show: one that has given no answer in this time does not answer.
inline constexpr std::chrono::milliseconds kReplyTimeLimit{5'000};

/// How long a caller goes on making a call that the server refuses as busy, and how often.
inline constexpr std::chrono::milliseconds kBusyTimeLimit{30'000};
inline constexpr std::chrono::milliseconds kBusyRetryInterval{200};

/// The calling side of an automation object; the classes generated from the interface files derive from it.
/// Meanwhile windows are painted and incoming calls answered, but the user's input waits. A call that fails
/// throws Error; one that gets no answer in time throws it with E_SERVER_NOT_ANSWERING. Copies name the same
/// object.
class Proxy {
public:
    void SetReplyTimeLimit(std::chrono::milliseconds limit) { m_replyTimeLimit = limit; }

    /// Whether it names an object, which may have ended since.
    bool IsAttached() const { return !m_busName.isEmpty(); }
    bool IsRunning() const;

    const QString& BusName() const { return m_busName; }
    void Release() { m_busName.clear(); }

protected:
    Proxy(QString className, QString busName);

    template <typename Returned, typename... Arguments>
    Returned Call(const QString& member, const Arguments&... arguments) const
    {
        const QVariantList reply = CallMember(member, {ToBus(arguments)...});
        if constexpr (!std::is_void_v<Returned>)
            return FromBus<Returned>(reply.value(0));
    }

    /// Sends a call and goes on at once, never learning how it ended. A server takes the calls posted to it
    /// in the order posted, one after the other: the next goes out once the one before is answered. A server
    /// that refuses one as busy gets it again after a pause, kBusyRetryInterval at first and longer with each
    /// refusal in a row, until it takes it or has gone, however long it is busy or slow to answer, so that no
    /// notice is lost. An equal call (same member and arguments) posted to the same server while one waits
    /// to go out, or to go out again, is merged into that one.
    template <typename... Arguments>
    void Post(const QString& member, const Arguments&... arguments) const
    {
        PostMember(member, {ToBus(arguments)...});
    }

    /// Sends a call and goes on at once; `answered` gets how it ended and, with S_OK, the answer. Nothing is
    /// told once `context` is gone.
    template <typename Returned, typename... Arguments>
    void Ask(const QString& member, QObject* context,
             std::function<void(Result outcome, std::optional<Returned> value)> answered,
             const Arguments&... arguments) const
    {
        AskMember(member, {ToBus(arguments)...}, context,
                  [answered = std::move(answered)](Result outcome, const QVariantList& values) {
                      std::optional<Returned> value;
                      try {
                          if (outcome == S_OK)
                              value = FromBus<Returned>(values.value(0));
                      } catch (const Error& error) {
                          outcome = error.Code();
                      }
                      answered(outcome, value);
                  });
    }

    QVariant GetProperty(const QString& name) const;
    void SetProperty(const QString& name, const QVariant& value) const;

private:
    /// How an asked call ended: S_OK with the answer's values, E_SERVER_NOT_ANSWERING, or another failure.
    using Answered = std::function<void(Result outcome, const QVariantList& values)>;

    QVariantList CallMember(const QString& member, const QVariantList& arguments) const;
    void PostMember(const QString& member, const QVariantList& arguments) const;
    void AskMember(const QString& member, const QVariantList& arguments, QObject* context,
                   Answered answered) const;
    QDBusMessage MakeCall(const QString& interface, const QString& member,
                          const QVariantList& arguments) const;
    QVariantList Invoke(const QString& interface, const QString& member, const QVariantList& arguments) const;

    QString m_className;
    QString m_busName;
    std::chrono::milliseconds m_replyTimeLimit = kReplyTimeLimit;
};

} // namespace tessaly::automation
