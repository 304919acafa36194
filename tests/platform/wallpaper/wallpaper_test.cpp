#include "platform/desktop/wallpaper.h"
#include "tests/kit/kit.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QThread>

namespace tessaly::desktop {
namespace {

using namespace testkit;

/// Its response is the number that it reads in the picture file.
class Portal : public QDBusVirtualObject {
public:
    Portal()
    {
        moveToThread(&m_thread);
        m_thread.start();
        EXPECT_TRUE(m_bus.registerVirtualObject("/org/freedesktop/portal/desktop", this));
        EXPECT_TRUE(m_bus.registerService("org.freedesktop.portal.Desktop"));
    }

    ~Portal() override
    {
        m_bus.unregisterObject("/org/freedesktop/portal/desktop");
        m_thread.quit();
        m_thread.wait();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        if (call.member() != "SetWallpaperFile" || call.signature() != "sha{sv}")
            return false;
        QFile picture;
        picture.open(call.arguments()[1].value<QDBusUnixFileDescriptor>().fileDescriptor(),
                     QIODevice::ReadOnly);
        const QString request = call.path() + "/request/" + call.service().mid(1).replace('.', '_') + '/' +
                                qdbus_cast<QVariantMap>(call.arguments()[2])["handle_token"].toString();
        bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        return bus.send(QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response")
                        << picture.readAll().toUInt() << QVariantMap());
    }

private:
    QThread m_thread;
    QDBusConnection m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "portal");
};

TEST(Wallpaper, FollowsThePortalsResponse)
{
    UseSessionBus();
    qputenv("PATH", HomePath().toUtf8()); // no gsettings to fall back on
    Portal portal;
    EXPECT_EQ(SetWallpaper(WriteFile(HomePath("a.bmp"), "0")), WallpaperOutcome::Set);
    EXPECT_EQ(SetWallpaper(WriteFile(HomePath("a.bmp"), "1")), WallpaperOutcome::Cancelled);
    EXPECT_EQ(SetWallpaper(WriteFile(HomePath("a.bmp"), "2")), WallpaperOutcome::Failed);
}

} // namespace
} // namespace tessaly::desktop
