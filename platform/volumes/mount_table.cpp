#include "platform/volumes/mount_table.h"

#include <QDir>
#include <QHash>

namespace tessaly::volumes {
namespace {

struct Mount {
    QString point;
    QByteArray filesystem;
    QString source;
};

QByteArray ReadSmallFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

/// Decodes escapes of four characters: `prefix`, then a byte's number in `base`.
QString Unescape(QByteArray text, QByteArrayView prefix, int base)
{
    constexpr qsizetype kLength = 4;
    for (qsizetype at = text.indexOf(prefix); at >= 0; at = text.indexOf(prefix, at + 1)) {
        bool valid = false;
        const int byte = text.mid(at + prefix.size(), kLength - prefix.size()).toInt(&valid, base);
        if (valid)
            text.replace(at, kLength, QByteArray(1, static_cast<char>(byte)));
    }
    return QFile::decodeName(text);
}

/// A line reads "36 35 98:0 /root /mount/point options [tags...] - filesystem source options".
std::optional<Mount> ParseMount(const QByteArray& line)
{
    constexpr qsizetype kPointField = 4;
    const QByteArrayList fields = line.split(' ');
    const qsizetype dash = fields.indexOf("-");
    if (dash <= kPointField || dash + 2 >= fields.size())
        return std::nullopt;
    return Mount{Unescape(fields[kPointField], "\\", 8), fields[dash + 1],
                 Unescape(fields[dash + 2], "\\", 8)};
}

bool IsNetwork(const Mount& mount)
{
    static const QByteArrayList kinds{"nfs", "nfs4", "cifs",       "smb3",        "9p",
                                      "afs", "ceph", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse"};
    return kinds.contains(mount.filesystem);
}

bool IsOnDevice(const Mount& mount)
{
    return mount.source.startsWith("/dev/");
}

bool HoldsUserFiles(const Mount& mount, const QString& systemRoot)
{
    if (mount.point == u'/' || IsNetwork(mount))
        return true;
    if (mount.filesystem == "autofs")
        return false;
    for (const QStringView folder : {u"/media", u"/run/media", u"/mnt"}) {
        if (mount.point != folder && IsWithin(mount.point, folder))
            return true;
    }
    // Neither packaged applications, the boot partitions nor single files mounted into a container.
    return IsOnDevice(mount) && mount.filesystem != "squashfs" && !IsWithin(mount.point, u"/boot") &&
           !QFileInfo(systemRoot + mount.point).isFile();
}

/// The links of a folder of /dev/disk, by the name of the device that each points at.
QHash<QString, QString> LinksByDevice(const QString& folder)
{
    QHash<QString, QString> links;
    const auto everything = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QFileInfo& link : QDir(folder).entryInfoList(everything)) {
        links.insert(QFileInfo(link.symLinkTarget()).fileName(),
                     Unescape(QFile::encodeName(link.fileName()), "\\x", 16));
    }
    return links;
}

/// The last 32 bits, which for FAT and NTFS is the serial that other systems show.
std::uint32_t SerialOf(QString uuid)
{
    // A disc's UUID is the date and time of its making, and the time alone is often midnight.
    constexpr int kDashesInDate = 6;
    const bool isDate = uuid.count(u'-') == kDashesInDate;
    uuid.remove(u'-');
    const std::uint32_t last = uuid.right(8).toUInt(nullptr, 16);
    return isDate ? last ^ uuid.left(8).toUInt(nullptr, 16) : last;
}

void ClassifyDevice(Volume& volume, const QString& systemRoot)
{
    QString disk = QFileInfo(systemRoot + "/sys/class/block/" + volume.device).canonicalFilePath();
    if (disk.isEmpty())
        return;
    if (QFileInfo::exists(disk + "/partition"))
        disk = QFileInfo(disk).path();

    const bool removableMedium = ReadSmallFile(disk + "/removable") == "1";
    const bool onUsb = disk.contains("/usb");
    // Card slots seldom call themselves removable; soldered memory is of type MMC.
    const bool card = volume.device.startsWith("mmcblk") &&
                      (removableMedium || ReadSmallFile(disk + "/device/type") == "SD");
    volume.pcCard = card || (onUsb && removableMedium);
    if (card || onUsb || removableMedium)
        volume.type = DriveType::Removable;
}

class VolumeDescriber {
public:
    explicit VolumeDescriber(const QString& systemRoot)
        : m_systemRoot(systemRoot), m_uuids(LinksByDevice(systemRoot + "/dev/disk/by-uuid")),
          m_labels(LinksByDevice(systemRoot + "/dev/disk/by-label"))
    {
    }

    Volume Describe(const Mount& mount) const
    {
        Volume volume{.root = mount.point, .type = IsNetwork(mount) ? DriveType::Network : DriveType::Fixed};
        if (!IsOnDevice(mount))
            return volume;

        const QFileInfo source(m_systemRoot + mount.source);
        volume.device = (source.isSymLink() ? QFileInfo(source.symLinkTarget()) : source).fileName();
        volume.serial = SerialOf(m_uuids.value(volume.device));
        volume.label = m_labels.value(volume.device);
        if (mount.filesystem == "iso9660" || volume.device.startsWith("sr"))
            volume.type = DriveType::Optical;
        else if (mount.point != u'/') // the system's own disk stays, whatever it is made of
            ClassifyDevice(volume, m_systemRoot);
        return volume;
    }

private:
    QString m_systemRoot;
    QHash<QString, QString> m_uuids;
    QHash<QString, QString> m_labels;
};

} // namespace

QList<Volume> ReadMountedVolumes(const QString& systemRoot)
{
    const VolumeDescriber describer(systemRoot);
    QList<Volume> volumes{{.root = "/"}};
    for (const QByteArray& line : ReadSmallFile(systemRoot + kMountTablePath).split('\n')) {
        const std::optional<Mount> mount = ParseMount(line);
        if (!mount || !HoldsUserFiles(*mount, systemRoot))
            continue;
        const auto covered = std::ranges::find(volumes, mount->point, &Volume::root);
        (covered == volumes.end() ? volumes.emplace_back() : *covered) = describer.Describe(*mount);
    }
    return volumes;
}

} // namespace tessaly::volumes
