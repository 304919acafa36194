#pragma once

// Drives and the disks in them. A mount point is a drive. Paths are judged by their text, without following
// links. Everything here may be called from any thread, and is cheap enough to ask for every picture.

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace tessaly::volumes {

enum class DriveType { Unknown, Fixed, Removable, Optical, Network };

/// The serial of a filesystem that has no UUID.
inline constexpr std::uint32_t kNoSerial = 0;

/// A mounted filesystem.
struct Volume {
    QString root; ///< the mount point; only "/" ends in a slash
    std::uint32_t serial = kNoSerial;
    QString label;
    DriveType type = DriveType::Fixed;
    bool pcCard = false; ///< a memory card or a USB stick
    QString device;      ///< the kernel's name for its block device, if it has one

    bool operator==(const Volume&) const = default;
};

/// Where the knowledge about disks comes from.
class VolumeSystem {
public:
    virtual ~VolumeSystem() = default;

    virtual QList<Volume> Mounted() = 0;

    /// The drive without a disk that `path` leads into, if it does. `mountedRoot` is the deepest mount point
    /// above the path.
    virtual std::optional<QString> EmptyDriveOf(const QString& path, const QString& mountedRoot) = 0;

    virtual bool SetLabel(const Volume& volume, const QString& label) = 0;
};

/// Puts `system` in the place of this machine's; null brings that back.
void UseVolumeSystem(std::shared_ptr<VolumeSystem> system);

/// In the order in which they were mounted.
QList<Volume> MountedVolumes();

/// The drive of an absolute path, whether or not it holds a disk.
std::optional<QString> GetPathRoot(const QString& path);

/// Nothing for a relative path, and for one whose disk is not there.
std::optional<Volume> VolumeOf(const QString& path);

/// A drive without a disk is Removable; a relative path's is Unknown.
DriveType GetDriveType(const QString& path);

bool IsPCCardDrive(const QString& path);

/// The system may ask the user for permission; events are dispatched meanwhile.
bool SetVolumeLabel(const Volume& volume, const QString& label);

/// Whether `path` is `folder` or lies below it. Only the folder "/" may end in a slash.
bool IsWithin(QStringView path, QStringView folder);

} // namespace tessaly::volumes
