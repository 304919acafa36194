#include "platform/base/folders.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

QString InstallFolder()
{
    QString named = qEnvironmentVariable("TESSALY_INSTALL_FOLDER");
    if (!named.isEmpty())
        return named;
    return QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).path();
}

QString InstalledFile(const QString& relativePath)
{
    return QDir(InstallFolder()).filePath(relativePath);
}

} // namespace tessaly
