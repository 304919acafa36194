#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tessaly::testkit {

/// Points the home, XDG and temporary folders of this process and its children at a fresh folder, and cuts
/// them off from the user's display, session bus and scanners.
class PrivateHome {
public:
    PrivateHome();

    /// Back to the state of a fresh account.
    void Reset();

private:
    QTemporaryDir m_root;
};

/// A path in the private home folder, which is empty when a test starts.
QString HomePath(const QString& relativePath = {});
QString SourcePath(const QString& relativePath);

/// A program made by tessaly_tool().
QString ToolPath(const QString& target);

/// Another mount of `folder` at `point`, for as long as the object lives. Needs the right to mount:
/// IsMounted() tells whether it was given.
class BindMount {
public:
    BindMount(const QString& folder, const QString& point);
    ~BindMount();
    Q_DISABLE_COPY_MOVE(BindMount)

    bool IsMounted() const { return m_mounted; }

private:
    QString m_point;
    bool m_mounted = false;
};

/// Runs the current test once more, in a process that has `folder` on a disk of `bytes` of its own, and
/// answers its exit status. Only possible where mounts may be made; the status is 77 where they may not.
int RunOnSmallDisk(const QString& folder, qint64 bytes);
/// The folder on that disk, in the process that RunOnSmallDisk starts; empty elsewhere.
QString SmallDiskFolder();

QByteArray ReadFile(const QString& path);

/// Creates missing folders, and answers `path`.
QString WriteFile(const QString& path, const QByteArray& contents);

} // namespace tessaly::testkit
