#pragma once

// Teaching the user's desktop a type of file, through shared-mime-info and a desktop entry.

#include <QByteArray>
#include <QStringList>

namespace tessaly::desktop {

struct FileType {
    QString mimeType;
    QString extension; ///< without the dot
    QString description;
    QByteArray iconSvg;
};

struct FileOpener {
    QString id; ///< names the desktop entry: "org.velmora.Tessaly.Library"
    QString name;
    QStringList command; ///< the program and the arguments that come before the file's path
    QByteArray iconSvg;
};

/// Writes only what has changed, so it may be called at every start. Throws Error.
void RegisterFileType(const FileType& type, const FileOpener& opener);

} // namespace tessaly::desktop
