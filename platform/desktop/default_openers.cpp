#include "platform/desktop/default_openers.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly::desktop {
namespace {

constexpr auto kGroup = "[Default Applications]";

QString ListPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath("mimeapps.list");
}

QByteArrayList ReadLines()
{
    QFile file(ListPath());
    if (!file.exists())
        return {};
    const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw FileError(file.fileName(), file.errorString());
    QByteArrayList lines = contents.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

struct Place {
    std::optional<qsizetype> group; ///< the line that opens the group of defaults
    std::optional<qsizetype> line;  ///< the type's own
};

Place Find(const QByteArrayList& lines, const QString& mimeType)
{
    Place place;
    bool inGroup = false;
    for (qsizetype index = 0; index < lines.size() && !place.line; ++index) {
        const QByteArray line = lines[index].trimmed();
        if (line.startsWith('[')) {
            inGroup = line == kGroup;
            if (inGroup)
                place.group = index;
        } else if (inGroup && line.split('=').first().trimmed() == mimeType.toUtf8()) {
            place.line = index;
        }
    }
    return place;
}

} // namespace

QStringList DefaultOpeners(const QString& mimeType)
{
    const QByteArrayList lines = ReadLines();
    const Place place = Find(lines, mimeType);
    if (!place.line)
        return {};
    return QString::fromUtf8(lines[*place.line]).section('=', 1).trimmed().split(';', Qt::SkipEmptyParts);
}

void SetDefaultOpeners(const QString& mimeType, const QStringList& entries)
{
    if (entries == DefaultOpeners(mimeType))
        return;
    QByteArrayList lines = ReadLines();
    const Place place = Find(lines, mimeType);
    const QByteArray line = QString(mimeType + '=' + entries.join(';')).toUtf8();
    if (place.line && entries.isEmpty())
        lines.removeAt(*place.line);
    else if (place.line)
        lines[*place.line] = line;
    else if (place.group)
        lines.insert(*place.group + 1, line);
    else
        lines << kGroup << line;
    QDir().mkpath(QFileInfo(ListPath()).path());
    WriteFileAtomically(ListPath(), lines.join('\n') + '\n');
}

} // namespace tessaly::desktop
