#pragma once

#include "platform/volumes/volumes.h"

#include <QDeadlineTimer>
#include <QFile>

#include <mutex>

namespace tessaly::volumes {

/// The disks of this machine. The list is read again when the kernel reports a mount, and now and then for
/// the sake of labels, whose changes nobody reports.
class LinuxVolumes : public VolumeSystem {
public:
    /// Every file is looked for below `systemRoot`, which is empty for the running system.
    explicit LinuxVolumes(QString systemRoot = {});

    QList<Volume> Mounted() override;
    std::optional<QString> EmptyDriveOf(const QString& path, const QString& mountedRoot) override;
    bool SetLabel(const Volume& volume, const QString& label) override;

private:
    bool MountsChanged() const;

    const QString m_systemRoot;
    std::mutex m_mutex;
    QFile m_mountTable;
    QList<Volume> m_volumes;
    QDeadlineTimer m_freshUntil;
};

} // namespace tessaly::volumes
