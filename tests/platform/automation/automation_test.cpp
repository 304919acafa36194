#include "platform/automation/names.h"
#include "platform/automation/running_objects.h"
#include "tests/kit/kit.h"
#include "tests/platform/automation/probe/probe.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QTest>

#include <functional>

namespace tessaly::automation {
namespace {

using namespace testkit;
using namespace std::chrono_literals;

class Automation : public testing::Test {
protected:
    Automation() { UseSessionBus(); }

    static QString ServerProgram() { return ToolPath("tests_platform_automation_server"); }
    static ProbeProxy Create() { return ProbeProxy(CreateObject(ProbeProxy::kClassName, ServerProgram())); }
};

std::optional<Result> FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& error) {
        return error.Code();
    }
    return std::nullopt;
}

/// A peer on its own connection that answers every call with the same failure.
class FailingPeer : public QDBusVirtualObject {
public:
    FailingPeer(QString errorName, QVariantList arguments)
        : m_connection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "failing peer")),
          m_errorName(std::move(errorName)), m_arguments(std::move(arguments))
    {
        m_connection.registerVirtualObject("/org/velmora/Tessaly/Probe", this);
    }
    ~FailingPeer() override { QDBusConnection::disconnectFromBus(m_connection.name()); }

    QString BusName() const { return m_connection.baseService(); }
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QDBusMessage reply = message.createErrorReply(m_errorName, {});
        reply.setArguments(m_arguments);
        return connection.send(reply);
    }

private:
    QDBusConnection m_connection;
    QString m_errorName;
    QVariantList m_arguments;
};

QByteArray DBusSend(const QString& name, const QStringList& call)
{
    QProcess send;
    send.setProcessChannelMode(QProcess::MergedChannels);
    send.start("dbus-send",
               QStringList{"--print-reply", "--dest=" + name, "/org/velmora/Tessaly/Probe"} + call);
    send.waitForFinished();
    return send.readAll();
}

TEST_F(Automation, ValuesAndFailuresCrossToAnotherProcess)
{
    const ProbeProxy probe = Create();
    EXPECT_EQ(probe.GetName(), probe.BusName());
    EXPECT_EQ(probe.Describe("Été", true, -7, 36526.5, {0, 8}, {{"Depth", 3}}),
              "Été yes -7 36526.50 0 8 Depth=3");
    EXPECT_EQ(probe.Describe({}, false, 0, 0, {}, {}), " no 0 0.00");
    EXPECT_EQ(probe.Stall(0), S_FALSE);
    try {
        probe.Throw();
        ADD_FAILURE();
    } catch (const DispatchError& error) {
        EXPECT_EQ(error.Code(), E_ACCESSDENIED);
        EXPECT_EQ(error.Text(), "No entry.");
    }
}

// Whatever a peer's failure carries, the caller learns of a failure.
TEST_F(Automation, AFailureReplyIsAlwaysAFailure)
{
    const QString denied = "Access denied";
    const struct {
        const char* errorName;
        QVariantList arguments;
        Result code;
    } cases[] = {
        {kExceptionError, {}, E_UNEXPECTED},
        {kExceptionError, {denied}, E_UNEXPECTED},
        {kExceptionError, {denied, "80070005"}, E_UNEXPECTED},
        {kExceptionError, {denied, 0}, E_UNEXPECTED},
        {kExceptionError, {denied, 1}, E_UNEXPECTED},
        {kExceptionError, {denied, static_cast<int>(E_ACCESSDENIED)}, E_ACCESSDENIED},
        {kExceptionError, {denied, static_cast<uint>(E_ACCESSDENIED)}, E_ACCESSDENIED},
        {kExceptionError, {static_cast<uint>(E_ACCESSDENIED)}, E_ACCESSDENIED},
        // An error that isn't ours, from a peer that answered, is its call's failure.
        {"com.example.Broken", {denied}, E_FAIL},
        {"org.freedesktop.DBus.Error.AccessDenied", {denied}, E_FAIL},
        // The bus's own word that the peer is gone.
        {"org.freedesktop.DBus.Error.ServiceUnknown", {denied}, E_SERVER_UNAVAILABLE},
        {"org.freedesktop.DBus.Error.NameHasNoOwner", {denied}, E_SERVER_UNAVAILABLE},
        {"org.freedesktop.DBus.Error.NoReply", {denied}, E_SERVER_UNAVAILABLE},
        {"org.freedesktop.DBus.Error.UnknownMethod", {denied}, E_NOTIMPL},
    };
    for (const auto& [errorName, arguments, code] : cases) {
        SCOPED_TRACE(errorName + (": " + QVariant(arguments).toStringList().join(' ')).toStdString());
        FailingPeer peer(errorName, arguments);
        const ProbeProxy probe(peer.BusName());
        try {
            probe.CountDown(1);
            ADD_FAILURE();
        } catch (const Error& error) {
            EXPECT_EQ(error.Code(), code);
            if (code == E_FAIL) {
                EXPECT_EQ(error.Text(), denied);
            }
        }
    }
}

TEST_F(Automation, BothSidesCallBackDuringACall)
{
    Probe local;
    ASSERT_TRUE(local.Register());
    const ProbeProxy remote = Create();
    remote.SetController(local.BusName());
    local.SetController(remote.BusName());
    EXPECT_EQ(remote.CountDown(5), 6);
}

TEST_F(Automation, TheCallerSurvivesTheServersDeath)
{
    const ProbeProxy probe = Create();
    EXPECT_EQ(FailureOf([&] { probe.Die(); }), E_SERVER_UNAVAILABLE);
    EXPECT_FALSE(probe.IsRunning());
    EXPECT_EQ(FailureOf([&] { probe.GetName(); }), E_SERVER_UNAVAILABLE);
    EXPECT_EQ(FailureOf([] { ProbeProxy().GetName(); }), E_SERVER_UNAVAILABLE);
}

TEST_F(Automation, RunningObjectsAreListedUntilTheyEnd)
{
    const ProbeProxy first = Create();
    const ProbeProxy second = Create();
    EXPECT_THAT(RunningObjects("Probe"), testing::IsSupersetOf({first.BusName(), second.BusName()}));
    EXPECT_THAT(RunningObjects("Pro"), testing::IsEmpty());

    first.PostDie();
    EXPECT_TRUE(WaitUntil([&] { return !RunningObjects("Probe").contains(first.BusName()); }));
    second.PostDie();
    EXPECT_TRUE(WaitUntil([&] { return !second.IsRunning(); }));
}

TEST_F(Automation, AProgramThatCannotServeIsAFailure)
{
    EXPECT_EQ(FailureOf([] { CreateObject("Probe", HomePath("missing")); }), E_CLASS_NOT_REGISTERED);
    EXPECT_EQ(FailureOf([] { CreateObject("Probe", "/bin/true"); }), E_SERVER_START_FAILED);

    const QString silent =
        WriteFile(HomePath("silent"), "#!/bin/sh\necho $$ >\"$HOME/pid\"\nexec sleep 30 >/dev/null 2>&1\n");
    QFile::setPermissions(silent, QFile::ReadOwner | QFile::ExeOwner);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(FailureOf([&] { CreateObject("Probe", silent, 500ms); }), E_SERVER_NOT_ANSWERING);
    EXPECT_LT(waited.elapsed(), 1500);
    const QString process = "/proc/" + ReadFile(HomePath("pid")).trimmed();
    EXPECT_TRUE(WaitUntil(
        [&] { return !QFile::exists(process) || ReadFile(process + "/status").contains("\nState:\tZ"); }));
}

TEST_F(Automation, ACallerStopsWaitingForAServerThatDoesNotAnswer)
{
    ProbeProxy probe = Create();
    probe.SetReplyTimeLimit(500ms);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(FailureOf([&] { probe.Stall(2000); }), E_SERVER_NOT_ANSWERING);
    EXPECT_LT(waited.elapsed(), 1500);

    // The late answer is dropped, and the next call gets its own.
    probe.SetReplyTimeLimit(kReplyTimeLimit);
    EXPECT_EQ(probe.Stall(0), S_FALSE);
    EXPECT_EQ(probe.GetName(), probe.BusName());

    // Servers answer at once, so a few seconds without an answer are enough to tell.
    const ProbeProxy untold(probe.BusName());
    waited.restart();
    EXPECT_EQ(FailureOf([&] { untold.Stall(20'000); }), E_SERVER_NOT_ANSWERING);
    EXPECT_LT(waited.elapsed(), 10'000);
}

// The codes of the failures, which the callers turn into texts.
TEST_F(Automation, AServerRefusesValuesThatDontFitTheMember)
{
    struct LooseProbe : ProbeProxy {
        using ProbeProxy::ProbeProxy;
        using Proxy::Call;
    };
    const LooseProbe probe(Create().BusName());
    EXPECT_EQ(FailureOf([&] { probe.Call<int>("CountDown", QString("five")); }), E_TYPE_MISMATCH);
    EXPECT_EQ(FailureOf([&] { probe.Call<int>("CountDown"); }), E_BAD_ARGUMENT_COUNT);
    EXPECT_EQ(FailureOf([&] { probe.Call<int>("CountDown", 1, 2); }), E_BAD_ARGUMENT_COUNT);
}

TEST_F(Automation, APostRefusedAsBusyIsMadeAgainUntilTakenAndEqualOnesWaitingAreMerged)
{
    Probe local;
    ASSERT_TRUE(local.Register());
    const ProbeProxy probe(local.BusName());
    local.busy = true;
    QElapsedTimer refusing;
    refusing.start();
    for (const int value : {1, 1, 2, 1, 2, 1, 1, 1})
        probe.PostKnock(value);
    // The server is asked again for the first alone, after pauses that grow.
    EXPECT_TRUE(WaitUntil([&] { return local.refused.size() >= 4; }));
    EXPECT_GE(refusing.elapsed(), (1 + 2 + 4) * kBusyRetryInterval.count());
    EXPECT_THAT(local.refused, testing::Each(1));
    local.busy = false;
    EXPECT_TRUE(WaitUntil([&] { return local.taken.size() >= 2; }));
    QTest::qWait(3 * kBusyRetryInterval.count()); // time for any further ones
    EXPECT_THAT(local.taken, testing::ElementsAre(1, 2));

    // One equal to a post already taken is a notice of its own.
    probe.PostKnock(1);
    EXPECT_TRUE(WaitUntil([&] { return local.taken.size() == 3; }));
}

// A server that stops answering holds one call of the poster's, whatever is posted to it meanwhile: the bus
// allows a connection only so many calls that wait for their answers.
TEST_F(Automation, NoticesToAStoppedServerWaitTheirTurnAndAllArriveOnceItRunsAgain)
{
    const ProbeProxy stopped = Create();
    const ProbeProxy other = Create();
    EXPECT_THAT(other.Taken(), testing::IsEmpty()); // a client, so that it ends with this program
    const QString pid = stopped.BusName().section(".p", -1);
    testkit::Run("kill", {"-STOP", pid});
    auto resume = qScopeGuard([&] { testkit::Run("kill", {"-CONT", pid}); });

    constexpr int kPosts = 2000;
    QList<int> expected;
    for (int value = 0; value < kPosts; ++value) {
        stopped.PostKnock(value);
        expected << value;
    }
    // Equal to one that waits, or to the one that the server may be taking.
    for (int value = 0; value < kPosts; ++value)
        stopped.PostKnock(value);
    expected << 0;

    EXPECT_EQ(other.GetName(), other.BusName());
    other.PostKnock(7);
    EXPECT_TRUE(WaitUntil([&] { return other.Taken() == QList{7}; }));

    testkit::Run("kill", {"-CONT", pid});
    resume.dismiss();
    EXPECT_TRUE(WaitUntil([&] { return stopped.Taken().size() >= expected.size(); }));
    EXPECT_EQ(stopped.Taken(), expected);
}

QStringList g_warnings;

/// Stops the probe, lets `post` send it notices, then kills it, and keeps what this program warns meanwhile.
class KilledWhileStopped {
public:
    KilledWhileStopped(const ProbeProxy& probe, const std::function<void()>& post)
    {
        const QString pid = probe.BusName().section(".p", -1);
        testkit::Run("kill", {"-STOP", pid});
        post();
        g_warnings.clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; });
        testkit::Run("kill", {"-KILL", pid});
    }
    ~KilledWhileStopped() { qInstallMessageHandler(m_previous); }
    Q_DISABLE_COPY_MOVE(KilledWhileStopped)

    bool Warns(const QString& text) const
    {
        return WaitUntil([&] { return g_warnings.contains(text); });
    }

private:
    QtMessageHandler m_previous = nullptr;
};

TEST_F(Automation, NoticesToAServerThatLeavesAreDroppedWithAWarning)
{
    const ProbeProxy probe = Create();
    const KilledWhileStopped killed(probe, [&] {
        for (const int value : {1, 2, 3})
            probe.PostKnock(value);
    });
    EXPECT_TRUE(killed.Warns(probe.BusName() + " has left the bus: 3 notices are dropped"));
}

// Each post finds an equal one waiting at once, so that a poster never stalls behind a server that has
// stopped, however many notices wait for it.
TEST_F(Automation, ManyNoticesToAStoppedServerArePostedAtOnceAndEqualOnesStillMerge)
{
    const ProbeProxy probe = Create();
    constexpr int kPosts = 100'000;
    const KilledWhileStopped killed(probe, [&] {
        for (int round = 0; round < 2; ++round) {
            for (int value = 0; value < kPosts; ++value)
                probe.PostKnock(value);
        }
    });
    // The second round is carried by the first, but for the one the server was taking.
    EXPECT_TRUE(killed.Warns(probe.BusName() + " has left the bus: 100001 notices are dropped"))
        << g_warnings.join('\n').toStdString();
}

TEST_F(Automation, NoticesStillWaitingGoOutWhenThePosterEnds)
{
    Probe local;
    ASSERT_TRUE(local.Register());
    ChildProcess poster(ServerProgram(), {"post", local.BusName(), "10"});
    EXPECT_TRUE(WaitUntil([&] { return local.taken.size() >= 10; }));
    EXPECT_EQ(local.taken, QList({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Automation, AServerWaitsForItsFirstClientAndEndsWithItsLast)
{
    const ProbeProxy probe = Create();
    const QString properties = "org.freedesktop.DBus.Properties.";
    const QString interface = "string:org.velmora.Tessaly.Probe";
    EXPECT_TRUE(DBusSend(probe.BusName(), {properties + "Get", interface, "string:Name"})
                    .contains(probe.BusName().toUtf8()));
    EXPECT_TRUE(DBusSend(probe.BusName(), {properties + "Get", interface, "string:Controller"})
                    .contains("NotSupported"));
    EXPECT_TRUE(
        DBusSend(probe.BusName(), {"org.freedesktop.DBus.Introspectable.Introspect"}).contains("CountDown"));
    EXPECT_EQ(probe.GetName(), probe.BusName());

    EXPECT_TRUE(DBusSend(probe.BusName(), {"org.velmora.Tessaly.Probe.CountDown", "string:wrong type"})
                    .contains(kExceptionError));
    EXPECT_TRUE(WaitUntil([&] { return !probe.IsRunning(); }));
}

} // namespace
} // namespace tessaly::automation
