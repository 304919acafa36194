#include "platform/volumes/linux_volumes.h"
#include "tests/kit/kit.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace tessaly::volumes {
namespace {

using testkit::HomePath;
using testkit::WriteFile;

/// The files through which Linux describes a machine with every kind of disk.
class Volumes : public testing::Test {
protected:
    Volumes()
    {
        WriteFile(Path("/proc/self/mountinfo"),
                  "20 1 0:19 / /proc rw - proc proc rw\n"
                  "21 1 254:0 / / rw shared:1 - ext4 /dev/mapper/system rw\n"
                  "22 21 0:22 / /run rw - tmpfs tmpfs rw\n"
                  "23 21 7:0 / /snap/tool/1 ro - squashfs /dev/loop0 ro\n"
                  "24 21 8:17 / /media/ann/MY\\040CARD rw shared:7 master:2 - vfat /dev/sdb1 rw\n"
                  "25 22 8:33 / /run/media/ann/Big rw - fuseblk /dev/sdc1 rw\n"
                  "26 21 179:1 / /mnt/slot rw - exfat /dev/mmcblk0p1 rw\n"
                  "27 21 11:0 / /media/cdrom0 ro - udf /dev/sr0 ro\n"
                  "28 21 0:40 / /srv/family rw - nfs4 nas:/family rw\n"
                  "damaged line\n");
        Link("/dev/mapper/system", "/dev/dm-0");
        AddDisk("dm-0", "virtual/block/dm-0", "0b7e4c1a-52d3-4f0e-9a61-77aa89abcdef", false);
        AddDisk("sdb1", "pci0/usb1/1-1/block/sdb/sdb1", "1A2B-3C4D", true);
        AddDisk("sdc1", "pci0/usb1/1-2/block/sdc/sdc1", "0123456776543210", false);
        AddDisk("mmcblk0p1", "pci0/mmc0/block/mmcblk0/mmcblk0p1", "0000-0042", false);
        AddDisk("sr0", "pci0/ata2/block/sr0", "2001-07-04-00-00-00-00", true);
        WriteFile(Path("/sys/devices/pci0/mmc0/block/mmcblk0/device/type"), "SD\n");
        Link("/dev/disk/by-label/MY\\x20CARD", "/dev/sdb1");
        UseVolumeSystem(std::make_shared<LinuxVolumes>(Path({})));
    }

    ~Volumes() override { UseVolumeSystem(nullptr); }

    static QString Path(const QString& path) { return HomePath("machine" + path); }

    static void Link(const QString& link, const QString& target)
    {
        QDir().mkpath(QFileInfo(Path(link)).path());
        QFile::link(Path(target), Path(link));
    }

    static void AddDisk(const QString& device, const QString& place, const QString& uuid, bool removable)
    {
        const QString folder = "/sys/devices/" + place;
        const bool partition = !place.endsWith("block/" + device);
        if (partition)
            WriteFile(Path(folder + "/partition"), "1\n");
        WriteFile(QDir::cleanPath(Path(folder + (partition ? "/../removable" : "/removable"))),
                  removable ? "1\n" : "0\n");
        WriteFile(Path("/dev/" + device), {});
        Link("/sys/class/block/" + device, folder);
        Link("/dev/disk/by-uuid/" + uuid, "/dev/" + device);
    }
};

TEST_F(Volumes, AreDescribedFromTheKernelsFiles)
{
    EXPECT_THAT(MountedVolumes(),
                testing::ElementsAre(
                    Volume{"/", 0x89ABCDEF, "", DriveType::Fixed, false, "dm-0"},
                    Volume{"/media/ann/MY CARD", 0x1A2B3C4D, "MY CARD", DriveType::Removable, true, "sdb1"},
                    Volume{"/run/media/ann/Big", 0x76543210, "", DriveType::Removable, false, "sdc1"},
                    Volume{"/mnt/slot", 0x42, "", DriveType::Removable, true, "mmcblk0p1"},
                    Volume{"/media/cdrom0", 0x20010704, "", DriveType::Optical, false, "sr0"},
                    Volume{"/srv/family", kNoSerial, "", DriveType::Network}));
    EXPECT_TRUE(IsPCCardDrive("/mnt/slot/DCIM"));
    EXPECT_FALSE(IsPCCardDrive("/home/ann"));
}

TEST_F(Volumes, PathsOfMissingDisksDoNotFallToTheSystemDisk)
{
    QDir().mkpath(Path("/mnt/backup"));
    WriteFile(Path("/mnt/plain/a.jpg"), "x");
    const std::tuple<QString, QString, bool> cases[] = {
        {"/home/ann/a.jpg", "/", true},
        {"  /media/ann/MY CARD//DCIM/a.jpg", "/media/ann/MY CARD", true},
        {"/media/cdrom0/2001/a.jpg", "/media/cdrom0", true},
        {"/srv/family", "/srv/family", true},
        {"/srv/family2/a.jpg", "/", true},
        {"/mnt/plain/a.jpg", "/", true},
        {"/media/ann/MY CARD1/a.jpg", "/media/ann/MY CARD1", false},
        {"/run/media/bob/Gone/x/a.jpg", "/run/media/bob/Gone", false},
        {"/mnt/backup/a.jpg", "/mnt/backup", false},
    };
    for (const auto& [path, root, present] : cases) {
        EXPECT_EQ(GetPathRoot(path), root);
        EXPECT_EQ(VolumeOf(path).has_value(), present) << qPrintable(path);
    }
    EXPECT_EQ(GetDriveType("/mnt/backup"), DriveType::Removable);
    EXPECT_EQ(GetDriveType("photos/a.jpg"), DriveType::Unknown);
    EXPECT_FALSE(GetPathRoot("photos/a.jpg"));
}

/// The disk service, which can name one device.
class DiskService : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        if (call.interface() != "org.freedesktop.UDisks2.Filesystem" || call.member() != "SetLabel" ||
            call.signature() != "sa{sv}")
            return false;
        QFile::link(HomePath("machine/dev/dm-0"),
                    HomePath("machine/dev/disk/by-label/" + call.arguments().first().toString()));
        return bus.send(call.createReply());
    }
};

TEST_F(Volumes, LabelsAreSetThroughTheDiskService)
{
    testkit::UseSessionBus();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", qgetenv("DBUS_SESSION_BUS_ADDRESS"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    DiskService service;
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/UDisks2/block_devices/dm_2d0", &service));
    ASSERT_TRUE(bus.registerService("org.freedesktop.UDisks2"));

    EXPECT_FALSE(SetVolumeLabel(*VolumeOf("/mnt/slot"), "Refused"));
    EXPECT_TRUE(SetVolumeLabel(*VolumeOf("/"), "Holiday"));
    EXPECT_EQ(VolumeOf("/")->label, "Holiday");
}

} // namespace
} // namespace tessaly::volumes
