#pragma once

#include "platform/volumes/volumes.h"

namespace tessaly::testkit {

/// Stands in for the machine's disks while it lives. At first there is only "/". A drive is a folder in the
/// private home; a disk's files leave it with the disk, and come back wherever a disk of that serial goes in.
class FakeVolumes {
public:
    static constexpr std::uint32_t kSystemSerial = 0x5157E301;

    struct Disk {
        std::uint32_t serial = volumes::kNoSerial;
        QString label;
        volumes::DriveType type = volumes::DriveType::Removable;
        bool pcCard = false;
    };

    FakeVolumes();
    ~FakeVolumes();
    Q_DISABLE_COPY_MOVE(FakeVolumes)

    /// Answers the root of the drive, which must be empty.
    QString Plug(const QString& drive, const Disk& disk);
    void Unplug(const QString& drive);

    /// As when the disks are write-protected.
    void RefuseLabels();

private:
    class System;
    std::shared_ptr<System> m_system;
};

} // namespace tessaly::testkit
