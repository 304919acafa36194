#include "platform/desktop/openers.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace tessaly::desktop {
namespace {

QString DefaultEntry(const QString& mimeType)
{
    QProcess query;
    query.start("xdg-mime", {"query", "default", mimeType});
    query.waitForFinished();
    QString name = QString::fromUtf8(query.readLine()).section(';', 0, 0).trimmed();
    // A dash in an entry's name may stand for a subfolder.
    while (!name.isEmpty()) {
        QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
        if (!path.isEmpty() || !name.contains('-'))
            return path;
        name[name.indexOf('-')] = '/';
    }
    return {};
}

QString Unescaped(const QString& value)
{
    static const QHash<QChar, QChar> escapes{{'s', ' '}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'\\', '\\'}};
    QString text;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const bool escaped = value[at] == '\\' && at + 1 < value.size() && escapes.contains(value[at + 1]);
        text += escaped ? escapes[value[++at]] : value[at];
    }
    return text;
}

QString ReadExec(const QString& entryPath)
{
    QFile entry(entryPath);
    if (entryPath.isEmpty() || !entry.open(QIODevice::ReadOnly))
        return {};
    for (bool inMainGroup = false; !entry.atEnd();) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith('['))
            inMainGroup = line == "[Desktop Entry]";
        else if (inMainGroup && line.section('=', 0, 0).trimmed() == "Exec")
            return Unescaped(line.section('=', 1).trimmed());
    }
    return {};
}

/// The path goes in after the line has been cut into words, so nothing in it has a meaning.
QStringList ExpandExec(const QString& exec, const QString& path)
{
    QStringList words{QString()};
    bool quoted = false;
    bool pathGiven = false;
    for (qsizetype at = 0; at < exec.size(); ++at) {
        const QChar letter = exec[at];
        const bool hasNext = at + 1 < exec.size();
        if (letter == '"') {
            quoted = !quoted;
        } else if (letter == '\\' && hasNext) {
            words.last() += exec[++at];
        } else if (letter == '%' && hasNext) {
            const QChar code = exec[++at].toLower();
            if (code == '%') {
                words.last() += code;
            } else if ((code == 'f' || code == 'u') && !quoted) { // a quoted word may be a script
                words.last() += path;
                pathGiven = true;
            }
        } else if (letter.isSpace() && !quoted) {
            words << QString();
        } else {
            words.last() += letter;
        }
    }
    words.removeAll(QString());
    if (!pathGiven && !words.isEmpty())
        words << path;
    return words;
}

} // namespace

QStringList OpenerCommand(const QString& path)
{
    const QString entry = DefaultEntry(QMimeDatabase().mimeTypeForFile(path).name());
    return ExpandExec(ReadExec(entry), QFileInfo(path).absoluteFilePath());
}

std::optional<qint64> StartCommand(const QStringList& command)
{
    qint64 processId = 0;
    const bool started = QProcess::startDetached(command.value(0), command.mid(1), {}, &processId);
    return started ? std::optional(processId) : std::nullopt;
}

bool IsProcessRunning(qint64 processId)
{
    // The state follows the name; Z is a process that has ended and waits to be collected.
    QFile status(QString("/proc/%1/stat").arg(processId));
    const QByteArray line = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
    return !line.isEmpty() && !line.mid(line.lastIndexOf(')')).startsWith(") Z");
}

} // namespace tessaly::desktop
