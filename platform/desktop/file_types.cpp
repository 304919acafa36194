#include "platform/desktop/file_types.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"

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

QString TypeName(QString mimeType)
{
    return mimeType.replace('/', '-');
}

QString TypeIconFile(const QString& mimeType)
{
    return "icons/hicolor/scalable/mimetypes/" + TypeName(mimeType) + ".svg";
}

QString PackageFile(const QString& mimeType)
{
    return "mime/packages/" + TypeName(mimeType) + ".xml";
}

QString OpenerIconFile(const QString& id)
{
    return "icons/hicolor/scalable/apps/" + id + ".svg";
}

QString EntryFile(const QString& id)
{
    return "applications/" + id + ".desktop";
}

QByteArray ReadData(const QString& relativePath)
{
    QFile file(DataPath(relativePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool RemoveIfThere(const QString& relativePath)
{
    QFile file(DataPath(relativePath));
    if (!file.exists())
        return false;
    if (!file.remove())
        throw FileError(file.fileName(), file.errorString());
    return true;
}

bool WriteIfChanged(const QString& relativePath, const QByteArray& contents)
{
    if (ReadData(relativePath) == contents)
        return false;
    const QString path = DataPath(relativePath);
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

QString ExecLine(const FileOpener& opener)
{
    QStringList words;
    for (const QString& word : opener.command)
        words << CommandWord(word);
    return "Exec=" + EntryValue(words.join(' ')) + " %f";
}

QByteArray DesktopEntry(const QString& mimeType, const FileOpener& opener)
{
    return QString("[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=%1\n"
                   "Icon=%2\n"
                   "%3\n"
                   "MimeType=%4;\n"
                   "NoDisplay=true\n")
        .arg(EntryValue(opener.name), opener.id, ExecLine(opener), mimeType)
        .toUtf8();
}

QByteArray MimePackage(const FileType& type)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="%1">
    <comment>%2</comment>
    <glob pattern="*.%3" weight="%4"/>
  </mime-type>
</mime-info>
)")
        .arg(type.mimeType, type.description.toHtmlEscaped(), type.extension, QString::number(type.weight))
        .toUtf8();
}

} // namespace

Registration::~Registration()
{
    if (m_typesChanged)
        RefreshIndex("update-mime-database", "mime");
    if (m_openersChanged)
        RefreshIndex("update-desktop-database", "applications");
}

void Registration::AddType(const FileType& type)
{
    WriteIfChanged(TypeIconFile(type.mimeType), type.iconSvg);
    m_typesChanged |= WriteIfChanged(PackageFile(type.mimeType), MimePackage(type));
}

void Registration::RemoveType(const QString& mimeType)
{
    m_typesChanged |= RemoveIfThere(PackageFile(mimeType));
    RemoveIfThere(TypeIconFile(mimeType));
}

void Registration::AddOpener(const QString& mimeType, const FileOpener& opener)
{
    WriteIfChanged(OpenerIconFile(opener.id), opener.iconSvg);
    m_openersChanged |= WriteIfChanged(EntryFile(opener.id), DesktopEntry(mimeType, opener));
}

void Registration::RemoveOpener(const QString& id)
{
    m_openersChanged |= RemoveIfThere(EntryFile(id));
    RemoveIfThere(OpenerIconFile(id));
}

bool IsOpenerRegistered(const FileOpener& opener)
{
    return ReadData(EntryFile(opener.id)).split('\n').contains(ExecLine(opener).toUtf8());
}

void RegisterFileType(const FileType& type, const FileOpener& opener)
{
    Registration registration;
    registration.AddType(type);
    registration.AddOpener(type.mimeType, opener);
}

} // namespace tessaly::desktop
