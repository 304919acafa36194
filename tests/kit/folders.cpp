#include "tests/kit/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <sys/mount.h>

namespace tessaly::testkit {
namespace {

void PrintUnlessOffscreenChatter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.startsWith("This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

constexpr const char* kSmallDisk = "TESSALY_TEST_SMALL_DISK";

} // namespace

PrivateHome::PrivateHome()
{
    const auto point = [this](const char* variable, const QString& folder) {
        qputenv(variable, QFile::encodeName(m_root.filePath(folder)));
    };
    point("HOME", "home");
    point("XDG_CONFIG_HOME", "home/.config");
    point("XDG_DATA_HOME", "home/.local/share");
    point("XDG_CACHE_HOME", "cache");
    point("XDG_RUNTIME_DIR", "run");
    point("TMPDIR", "tmp");
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME",
                                 "QT_SCALE_FACTOR", "LANGUAGE"})
        qunsetenv(variable);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(m_root.filePath("no-scanners")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(PrintUnlessOffscreenChatter);
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("TESSALY_INSTALL_FOLDER", BUILD_FOLDER "/bin");

    QDir(m_root.path()).mkdir("run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Reset();
}

void PrivateHome::Reset()
{
    for (const char* folder : {"home", "tmp"}) {
        QDir(m_root.filePath(folder)).removeRecursively();
        QDir(m_root.path()).mkpath(folder);
    }
}

QString HomePath(const QString& relativePath)
{
    return QDir::home().filePath(relativePath);
}

QString SourcePath(const QString& relativePath)
{
    return QDir(SOURCE_FOLDER).filePath(relativePath);
}

QString ToolPath(const QString& target)
{
    return QDir(BUILD_FOLDER "/tools").filePath(target);
}

BindMount::BindMount(const QString& folder, const QString& point) : m_point(point)
{
    QDir().mkpath(point);
    m_mounted = mount(QFile::encodeName(folder).constData(), QFile::encodeName(point).constData(), nullptr,
                      MS_BIND, nullptr) == 0;
}

BindMount::~BindMount()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
}

int RunOnSmallDisk(const QString& folder, qint64 bytes)
{
    QDir().mkpath(folder);
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kSmallDisk, folder);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                          R"(mount -t tmpfs -o size="$1" tmpfs "$2" 2>/dev/null || exit 77; exec "$3" "$4")",
                          "sh", QString::number(bytes), folder, QCoreApplication::applicationFilePath(),
                          QString("--gtest_filter=%1.%2").arg(test.test_suite_name(), test.name())});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit)
        return 77;
    return run.exitCode();
}

QString SmallDiskFolder()
{
    return qEnvironmentVariable(kSmallDisk);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "cannot read " << path.toStdString();
    return file.readAll();
}

QString WriteFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
        << "cannot write " << path.toStdString();
    return path;
}

} // namespace tessaly::testkit
