#include "platform/volumes/linux_volumes.h"

#include "platform/base/nested_dispatch.h"
#include "platform/volumes/mount_table.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QRegularExpression>

#include <poll.h>

namespace tessaly::volumes {
namespace {

constexpr std::chrono::seconds kFreshFor{2};
constexpr std::chrono::milliseconds kTimeToAuthorize = std::chrono::minutes(5);

QString UDisksObjectOf(const QString& device)
{
    QString object = "/org/freedesktop/UDisks2/block_devices/";
    for (const char byte : device.toUtf8()) {
        const bool plain = std::isalnum(uchar(byte)) || byte == '_';
        object += plain ? QString(byte) : QString::asprintf("_%02x", uchar(byte));
    }
    return object;
}

} // namespace

LinuxVolumes::LinuxVolumes(QString systemRoot)
    : m_systemRoot(std::move(systemRoot)), m_mountTable(m_systemRoot + kMountTablePath)
{
    m_mountTable.open(QIODevice::ReadOnly);
}

QList<Volume> LinuxVolumes::Mounted()
{
    const std::scoped_lock lock(m_mutex);
    if (MountsChanged() || m_freshUntil.hasExpired()) {
        m_volumes = ReadMountedVolumes(m_systemRoot);
        m_freshUntil.setRemainingTime(kFreshFor);
    }
    return m_volumes;
}

bool LinuxVolumes::MountsChanged() const
{
    pollfd request{.fd = m_mountTable.handle(), .events = POLLPRI};
    return poll(&request, 1, 0) > 0;
}

std::optional<QString> LinuxVolumes::EmptyDriveOf(const QString& path, const QString& mountedRoot)
{
    static const QRegularExpression usualDrive(
        "^(?:/media/cdrom\\d*|(?:/run)?/media/[^/]+/[^/]+|/mnt/[^/]+)(?=/|$)");
    if (mountedRoot != u'/')
        return std::nullopt;
    const QRegularExpressionMatch match = usualDrive.match(path);
    if (!match.hasMatch())
        return std::nullopt;

    // Something that holds data while nothing is mounted on it is an ordinary file or folder.
    const QFileInfo place(m_systemRoot + match.captured());
    const bool ordinary = place.isDir() ? !QDir(place.filePath()).isEmpty() : place.exists();
    return ordinary ? std::nullopt : std::optional(match.captured());
}

bool LinuxVolumes::SetLabel(const Volume& volume, const QString& label)
{
    if (volume.device.isEmpty())
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.UDisks2", UDisksObjectOf(volume.device),
                                       "org.freedesktop.UDisks2.Filesystem", "SetLabel");
    call << label << QVariantMap();
    const NestedDispatch dispatch;
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::BlockWithGui,
                                                                 static_cast<int>(kTimeToAuthorize.count()));

    const std::scoped_lock lock(m_mutex);
    m_freshUntil = {};
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace tessaly::volumes
