#pragma once

// A disk that runs out. Where this process may mount, it is a small tmpfs that holds the whole library and
// is filled up to a few bytes before each piece of work; elsewhere the worker's files are limited in size
// (RLIMIT_FSIZE), so that its writes fail with EFBIG. TESSALY_STRESS_DISK=limit chooses the limit anywhere.

#include <QProcessEnvironment>
#include <QString>

#include <random>

namespace tessaly::stress {

class SmallDisk {
public:
    /// Mounts at `folder` if it can.
    explicit SmallDisk(const QString& folder);
    ~SmallDisk();
    Q_DISABLE_COPY_MOVE(SmallDisk)

    bool IsMounted() const { return m_mounted; }
    QString Kind() const;

    /// Leaves room for at most `room` bytes, and answers what the worker needs to see the same limit.
    QProcessEnvironment Squeeze(qint64 room, const QString& libraryPath);
    /// Gives the room back before the library is checked.
    void Release();

private:
    QString m_folder;
    bool m_mounted = false;
};

} // namespace tessaly::stress
