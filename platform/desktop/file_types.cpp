#include "platform/desktop/file_types.h"

#include "platform/base/atomic_file.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tessaly::desktop {
namespace {

QString DataPath(const QString& relativePath)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(relativePath);
}

bool WriteIfChanged(const QString& relativePath, const QByteArray& contents)
{
    const QString path = DataPath(relativePath);
    if (QFile old(path); old.open(QIODevice::ReadOnly) && old.readAll() == contents)
        return false;
    QDir().mkpath(QFileInfo(path).path());
    WriteFileAtomically(path, contents);
    return true;
}

/// A desktop that lacks the tool has no index to refresh.
void RefreshIndex(const QString& tool, const QString& folder)
{
    QProcess process;
    process.start(tool, {DataPath(folder)});
    process.waitForFinished();
}

QString EntryValue(QString text)
{
    return text.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r");
}

/// Quoted where need be: some desktops don't find a program whose name is.
QString CommandWord(QString word)
{
    if (!word.contains(QRegularExpression(R"([^\w/.+-])")))
        return word;
    return '"' + word.replace(QRegularExpression(R"((["`$\\]))"), R"(\\1)").replace('%', "%%") + '"';
}

QByteArray DesktopEntry(const FileType& type, const FileOpener& opener)
{
    QStringList words;
    for (const QString& word : opener.command)
        words << CommandWord(word);
    return QString("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=%1\n"
                   "Icon=%2\n"
                   "Exec=%3 %f\n"
                   "MimeType=%4;\n"
                   "NoDisplay=true\n")
        .arg(EntryValue(opener.name), opener.id, EntryValue(words.join(' ')), type.mimeType)
        .toUtf8();
}

QByteArray MimePackage(const FileType& type)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%1">
    <comment>%2</comment>
    <glob pattern="*.%3" weight="60"/>
  </mime-type>
</mime-info>
)")
        .arg(type.mimeType, type.description.toHtmlEscaped(), type.extension)
        .toUtf8();
}

} // namespace

void RegisterFileType(const FileType& type, const FileOpener& opener)
{
    const QString typeName = QString(type.mimeType).replace('/', '-');
    WriteIfChanged("icons/hicolor/scalable/mimetypes/" + typeName + ".svg", type.iconSvg);
    WriteIfChanged("icons/hicolor/scalable/apps/" + opener.id + ".svg", opener.iconSvg);
    if (WriteIfChanged("mime/packages/" + typeName + ".xml", MimePackage(type)))
        RefreshIndex("update-mime-database", "mime");
    if (WriteIfChanged("applications/" + opener.id + ".desktop", DesktopEntry(type, opener)))
        RefreshIndex("update-desktop-database", "applications");
}

} // namespace tessaly::desktop
