#include "tests/kit/volumes/fake_volumes.h"

#include "tests/kit/folders.h"

#include <mutex>

namespace tessaly::testkit {
namespace {

using volumes::Volume;

QString RootOf(const QString& drive)
{
    return HomePath("drives/" + drive);
}

QString ShelfOf(std::uint32_t serial)
{
    return HomePath("unplugged/" + QString::number(serial));
}

void MoveFolder(const QString& from, const QString& to)
{
    QDir files;
    if (!files.mkpath(from) || !files.mkpath(QFileInfo(to).path()) || !files.rename(from, to))
        qFatal("can't move a disk to %s", qPrintable(to));
}

} // namespace

class FakeVolumes::System : public volumes::VolumeSystem {
public:
    QList<Volume> Mounted() override
    {
        const std::scoped_lock lock(mutex);
        return mounted;
    }

    std::optional<QString> EmptyDriveOf(const QString& path, const QString&) override
    {
        const std::scoped_lock lock(mutex);
        for (const QString& root : std::as_const(emptyDrives)) {
            if (volumes::IsWithin(path, root))
                return root;
        }
        return std::nullopt;
    }

    bool SetLabel(const Volume& volume, const QString& label) override
    {
        const std::scoped_lock lock(mutex);
        const auto found = std::ranges::find(mounted, volume.root, &Volume::root);
        if (refusesLabels || found == mounted.end())
            return false;
        found->label = label;
        return true;
    }

    std::mutex mutex;
    QList<Volume> mounted{{.root = "/", .serial = kSystemSerial}};
    QStringList emptyDrives;
    bool refusesLabels = false;
};

FakeVolumes::FakeVolumes() : m_system(std::make_shared<System>())
{
    volumes::UseVolumeSystem(m_system);
}

FakeVolumes::~FakeVolumes()
{
    volumes::UseVolumeSystem(nullptr);
}

QString FakeVolumes::Plug(const QString& drive, const Disk& disk)
{
    QString root = RootOf(drive);
    MoveFolder(ShelfOf(disk.serial), root);
    const std::scoped_lock lock(m_system->mutex);
    m_system->emptyDrives.removeAll(root);
    m_system->mounted.append({root, disk.serial, disk.label, disk.type, disk.pcCard});
    return root;
}

void FakeVolumes::Unplug(const QString& drive)
{
    const QString root = RootOf(drive);
    const std::scoped_lock lock(m_system->mutex);
    const auto found = std::ranges::find(m_system->mounted, root, &Volume::root);
    if (found == m_system->mounted.end())
        qFatal("no disk in %s", qPrintable(drive));
    MoveFolder(root, ShelfOf(found->serial));
    m_system->mounted.erase(found);
    m_system->emptyDrives.append(root);
}

void FakeVolumes::RefuseLabels()
{
    const std::scoped_lock lock(m_system->mutex);
    m_system->refusesLabels = true;
}

} // namespace tessaly::testkit
