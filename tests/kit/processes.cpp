#include "tests/kit/processes.h"

#include "platform/base/unfinished_file.h"
#include "tests/kit/folders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessaly::testkit {
namespace {

constexpr int kPatienceMs = std::chrono::milliseconds(kPatience).count();
constexpr int kPollMs = 5;
constexpr int kGraceMs = 2000;

} // namespace

bool WaitUntil(const std::function<bool()>& condition)
{
    for (const QDeadlineTimer deadline(kPatience); !condition(); QTest::qWait(kPollMs)) {
        if (deadline.hasExpired())
            return false;
    }
    return true;
}

QByteArray Run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    const bool succeeded = process.waitForFinished(kPatienceMs) &&
                           process.exitStatus() == QProcess::NormalExit && !process.exitCode();
    EXPECT_TRUE(succeeded) << (program + ' ' + arguments.join(' ')).toStdString()
                           << " failed: " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment)
{
    setProcessEnvironment(environment);
    setProcessChannelMode(QProcess::ForwardedErrorChannel);
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    start(program, arguments);
    EXPECT_TRUE(waitForStarted(kPatienceMs)) << "cannot start " << program.toStdString();
}

void StartWithBrokenErrorChannel(QProcess& process, const QString& program, const QStringList& arguments)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    process.setChildProcessModifier([channel = ends[1]] { ::dup2(channel, STDERR_FILENO); });
    process.start("env", QStringList{"--default-signal=PIPE", program} + arguments);
    EXPECT_TRUE(process.waitForStarted(kPatienceMs)) << "cannot start " << program.toStdString();
    ::close(ends[1]);
}

ChildProcess::~ChildProcess()
{
    terminate();
    if (!waitForFinished(kGraceMs)) {
        kill();
        waitForFinished();
    }
}

QString ChildProcess::ReadLine()
{
    while (!canReadLine() && waitForReadyRead(kPatienceMs)) {
    }
    return QString::fromUtf8(readLine()).trimmed();
}

QStringList InReadOnlyFolder(const QString& folder, const QStringList& command)
{
    static const QStringList kView = {"--user", "--map-root-user", "--mount"};
    static const bool available = QProcess::execute("unshare", kView + QStringList{"true"}) == 0;
    if (!available)
        return {};
    return QStringList{"unshare"} + kView +
           QStringList{"sh", "-c", R"(mount --bind -o ro "$0" "$0" && exec "$@")", folder} + command;
}

LockHolder::LockHolder(const QString& path) : m_shell("sqlite3", {path})
{
    Tell("BEGIN EXCLUSIVE");
}

void LockHolder::Release()
{
    Tell("COMMIT");
}

void LockHolder::Tell(const QByteArray& statement)
{
    m_shell.write(statement + "; SELECT 'done';\n");
    EXPECT_EQ(m_shell.ReadLine(), "done");
}

QString LeaveAbandonedFile(const QString& target)
{
    int channel[2] = {-1, -1};
    EXPECT_EQ(pipe(channel), 0);
    const pid_t writer = fork();
    if (writer == 0) {
        close(channel[0]);
        // Ends as a killed program does: the file stays, and no destructor runs.
        const UnfinishedFile file(target);
        const QByteArray path = QFile::encodeName(file.Path());
        _exit(write(channel[1], path.constData(), path.size()) == path.size() ? 0 : 1);
    }
    close(channel[1]);
    std::array<char, 4096> path{};
    const ssize_t length = read(channel[0], path.data(), path.size());
    close(channel[0]);
    int status = 0;
    EXPECT_EQ(waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return QFile::decodeName(QByteArray(path.data(), std::max<ssize_t>(length, 0)));
}

void UseSessionBus()
{
    // The bus outlives the application object; the death of this process ends it.
    static ChildProcess* const bus = [] {
        auto* daemon =
            new ChildProcess("dbus-daemon", {"--config-file", SourcePath("tests/kit/session_bus.conf"),
                                             "--nofork", "--print-address"});
        qputenv("DBUS_SESSION_BUS_ADDRESS", daemon->ReadLine().toUtf8());
        return daemon;
    }();
    ASSERT_EQ(bus->state(), QProcess::Running);
}

PrivateDisplay::PrivateDisplay()
    : m_server("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"})
{
    qputenv("DISPLAY", ':' + m_server.ReadLine().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
    m_windowManager =
        std::make_unique<ChildProcess>("openbox", QStringList{"--sm-disable", "--startup", "echo ready"});
    // Its own remarks, such as that it found no menu file, may come first.
    QByteArray output;
    EXPECT_TRUE(WaitUntil([&] { return (output += m_windowManager->readAll()).contains("ready\n"); }));
}

PrivateDisplay::~PrivateDisplay()
{
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace tessaly::testkit
