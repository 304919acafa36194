#include "platform/volumes/volumes.h"

#include "platform/volumes/linux_volumes.h"

#include <QDir>

#include <mutex>

namespace tessaly::volumes {

struct CurrentSystem {
    std::mutex mutex;
    std::shared_ptr<VolumeSystem> system;
};

// Programs export this function, so that their plug-ins see the same disks as they do.
extern "C" Q_DECL_EXPORT __attribute__((weak)) CurrentSystem* TessalyVolumeSystem()
{
    static CurrentSystem current;
    return &current;
}

namespace {

std::shared_ptr<VolumeSystem> System()
{
    CurrentSystem& current = *TessalyVolumeSystem();
    const std::scoped_lock lock(current.mutex);
    if (!current.system)
        current.system = std::make_shared<LinuxVolumes>();
    return current.system;
}

struct Drive {
    QString root;
    std::optional<Volume> disk;
};

std::optional<Drive> DriveOf(const QString& anyPath)
{
    const QString path = QDir::cleanPath(anyPath.trimmed());
    const std::shared_ptr<VolumeSystem> system = System();
    const QList<Volume> mounted = system->Mounted();
    const Volume* deepest = nullptr;
    for (const Volume& volume : mounted) {
        if (IsWithin(path, volume.root) && (!deepest || volume.root.size() > deepest->root.size()))
            deepest = &volume;
    }
    if (!deepest)
        return std::nullopt;
    if (const auto root = system->EmptyDriveOf(path, deepest->root))
        return Drive{*root};
    return Drive{deepest->root, *deepest};
}

} // namespace

void UseVolumeSystem(std::shared_ptr<VolumeSystem> system)
{
    CurrentSystem& current = *TessalyVolumeSystem();
    const std::scoped_lock lock(current.mutex);
    current.system = std::move(system);
}

QList<Volume> MountedVolumes()
{
    return System()->Mounted();
}

std::optional<QString> GetPathRoot(const QString& path)
{
    const auto drive = DriveOf(path);
    return drive ? std::optional(drive->root) : std::nullopt;
}

std::optional<Volume> VolumeOf(const QString& path)
{
    const auto drive = DriveOf(path);
    return drive ? drive->disk : std::nullopt;
}

DriveType GetDriveType(const QString& path)
{
    const auto drive = DriveOf(path);
    if (!drive)
        return DriveType::Unknown;
    return drive->disk ? drive->disk->type : DriveType::Removable;
}

bool IsPCCardDrive(const QString& path)
{
    const auto volume = VolumeOf(path);
    return volume && volume->pcCard;
}

bool SetVolumeLabel(const Volume& volume, const QString& label)
{
    return System()->SetLabel(volume, label);
}

bool IsWithin(QStringView path, QStringView folder)
{
    return path.startsWith(folder) &&
           (path.size() == folder.size() || folder.endsWith(u'/') || path[folder.size()] == u'/');
}

} // namespace tessaly::volumes
