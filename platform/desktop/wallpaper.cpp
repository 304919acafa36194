#include "platform/desktop/wallpaper.h"

#include "platform/base/nested_dispatch.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUuid>

namespace tessaly::desktop {
namespace {

constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr int kPatienceMilliseconds = 10'000;

/// The portal answers a call at once, and tells later through a request object what came of it.
class PortalRequest : public QEventLoop {
    Q_OBJECT

public:
    WallpaperOutcome SetWallpaper(const QFile& file)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const QString token = "tessaly" + QUuid::createUuid().toString(QUuid::Id128);
        const QString sender = bus.baseService().mid(1).replace('.', '_');
        if (!bus.connect(kPortal, QString("%1/request/%2/%3").arg(kPortalPath, sender, token),
                         "org.freedesktop.portal.Request", "Response", this, SLOT(OnResponse(uint))))
            return WallpaperOutcome::Failed;

        QDBusServiceWatcher portal(kPortal, bus, QDBusServiceWatcher::WatchForUnregistration);
        connect(&portal, &QDBusServiceWatcher::serviceUnregistered, this, &QEventLoop::quit);

        auto call = QDBusMessage::createMethodCall(kPortal, kPortalPath, "org.freedesktop.portal.Wallpaper",
                                                   "SetWallpaperFile");
        call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(file.handle()))
             << QVariantMap{{"handle_token", token}, {"set-on", "background"}};
        if (bus.call(call, QDBus::Block, kPatienceMilliseconds).type() == QDBusMessage::ReplyMessage) {
            const NestedDispatch waiting;
            exec(QEventLoop::ExcludeUserInputEvents);
        }
        return m_outcome;
    }

private slots:
    void OnResponse(uint response)
    {
        if (response == kSuccess)
            m_outcome = WallpaperOutcome::Set;
        else if (response == kCancelled)
            m_outcome = WallpaperOutcome::Cancelled;
        quit();
    }

private:
    static constexpr uint kSuccess = 0;
    static constexpr uint kCancelled = 1;

    WallpaperOutcome m_outcome = WallpaperOutcome::Failed;
};

/// gsettings ends well even when nothing took the value, but then it complains.
bool WriteSetting(const QString& schema, const QString& key, QString text)
{
    const QString quoted = '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
    QProcess tool;
    tool.start("gsettings", {"set", schema, key, quoted});
    return tool.waitForFinished(kPatienceMilliseconds) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0 && !tool.readAllStandardError().contains("failed to commit");
}

bool SetThroughSettings(const QString& path)
{
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    const QString address = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    if (desktop.contains("MATE", Qt::CaseInsensitive))
        return WriteSetting("org.mate.background", "picture-filename", path);
    if (desktop.contains("Cinnamon", Qt::CaseInsensitive))
        return WriteSetting("org.cinnamon.desktop.background", "picture-uri", address);

    const QString schema = "org.gnome.desktop.background";
    WriteSetting(schema, "picture-uri-dark", address); // older desktops lack it
    return WriteSetting(schema, "picture-uri", address);
}

} // namespace

WallpaperOutcome SetWallpaper(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WallpaperOutcome::Failed;
    if (const auto outcome = PortalRequest().SetWallpaper(file); outcome != WallpaperOutcome::Failed)
        return outcome;
    return SetThroughSettings(path) ? WallpaperOutcome::Set : WallpaperOutcome::Failed;
}

} // namespace tessaly::desktop

#include "wallpaper.moc"
