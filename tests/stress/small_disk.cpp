#include "tests/stress/small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace tessaly::stress {
namespace {

constexpr char kSize[] = "size=64m";
constexpr char kBallast[] = "ballast";
constexpr qint64 kPage = 4096;
constexpr qint64 kLargeBlock = 1 << 20;

qint64 FreeBytes(const QString& folder)
{
    struct statvfs facts {};
    if (statvfs(QFile::encodeName(folder).constData(), &facts) != 0)
        return 0;
    return static_cast<qint64>(facts.f_bavail) * static_cast<qint64>(facts.f_frsize);
}

} // namespace

SmallDisk::SmallDisk(const QString& folder) : m_folder(folder)
{
    QDir().mkpath(folder);
    m_mounted =
        qEnvironmentVariable("TESSALY_STRESS_DISK") != "limit" &&
        mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, kSize) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

QString SmallDisk::Kind() const
{
    return m_mounted ? QString("a tmpfs of %1").arg(QString(kSize).mid(5))
                     : QString("a limit on the size of the worker's files");
}

QProcessEnvironment SmallDisk::Squeeze(qint64 room, const QString& libraryPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_mounted) {
        // Either file may grow: the log with each commit, the library when the log is written back. The
        // smaller one bounds both, so that there is as little room as there would be on a full disk.
        const qint64 smaller =
            std::min(QFileInfo(libraryPath).size(), QFileInfo(libraryPath + "-wal").size());
        environment.insert("TESSALY_STRESS_FILE_LIMIT", QString::number(smaller + room));
        return environment;
    }
    QFile ballast(QDir(m_folder).filePath(kBallast));
    if (ballast.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Written, not truncated: tmpfs counts only the pages that hold data.
        const QByteArray block(kLargeBlock, 'b');
        for (qint64 left = FreeBytes(m_folder) - room; left > 0;) {
            const qint64 size = left >= kLargeBlock ? kLargeBlock : kPage;
            if (ballast.write(block.constData(), size) != size)
                break;
            left -= size;
        }
    }
    return environment;
}

void SmallDisk::Release()
{
    QFile::remove(QDir(m_folder).filePath(kBallast));
}

} // namespace tessaly::stress
