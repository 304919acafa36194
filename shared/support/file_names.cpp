#include "shared/support/file_names.h"

#include "shared/support/machine_settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <iterator>
#include <utility>

#include <sys/statvfs.h>

namespace tessaly {
namespace {

using namespace Qt::StringLiterals;

constexpr QStringView kForbidden = u"\"%*/:<>?\\|";
constexpr char kMediaLibraries[] = "Media Libraries";
constexpr char kProductFolder[] = "Tessaly Studio";
constexpr int kTempNameTries = 1000;
constexpr int kTempNamePartLength = 3;
constexpr qint64 kSpareBytes = 2048;
/// The control characters that a path shows by letter, as "\t"; the others show their code, as "\x1b".
constexpr std::pair<char16_t, char> kNamedControls[]{{u'\t', 't'}, {u'\n', 'n'}, {u'\r', 'r'}};
/// The invisible marks and controls that change the direction of what follows them.
constexpr char16_t kDirectionMarks[]{u'\u061C', u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C',
                                     u'\u202D', u'\u202E', u'\u2066', u'\u2067', u'\u2068', u'\u2069'};

void CutToBytes(QString& text, int maxBytes)
{
    text.truncate(maxBytes);
    while (!text.isEmpty() && (text.back().isHighSurrogate() || text.toUtf8().size() > maxBytes))
        text.chop(1);
}

QString TempNamePart(const QString& given, const char* fallback)
{
    return given.isEmpty() ? fallback : MakeFileName(given, '-').left(kTempNamePartLength);
}

std::optional<QString> CreateTempFileIn(const QDir& folder, const QString& extension, const QString& prefix)
{
    auto counter = static_cast<quint16>(QDeadlineTimer::current().deadline());
    for (int i = 0; i < kTempNameTries; ++i, ++counter) {
        const QString number = QString::number(counter, 16).rightJustified(4, '0');
        QFile file(folder.filePath('~' + TempNamePart(prefix, "lmp") + number + '.' +
                                   TempNamePart(extension, "tmp")));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return file.fileName();
        if (const QFileInfo taken(file); !taken.exists() && !taken.isSymLink())
            break;
    }
    return std::nullopt;
}

/// Whether the character would end the line or turn the text around it, unseen.
bool BreaksOrReorders(QChar character)
{
    switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return std::ranges::find(kDirectionMarks, character.unicode()) != std::end(kDirectionMarks);
    }
}

} // namespace

QString MakeFileName(const QString& text, QChar replacement, int maxBytes)
{
    QString name;
    for (QChar character : text) {
        // A control character would end the line that shows the name, or hide what follows it.
        if (character.category() == QChar::Other_Control || kForbidden.contains(character))
            character = replacement;
        if (!character.isNull() && !(character == ' ' && name.isEmpty()))
            name += character;
    }
    CutToBytes(name, maxBytes);
    while (name.endsWith(' '))
        name.chop(1);
    if (name == "." || name == "..")
        return replacement.isNull() ? QString() : QString(name.size(), replacement);
    return name;
}

std::optional<QString> CreateTempFile(const QString& extension, const QString& prefix, const QString& folder)
{
    if (!folder.isEmpty())
        return CreateTempFileIn(folder, extension, prefix);
    const QString temporary = QDir::tempPath(); // empty when the folder is missing
    if (auto path = temporary.isEmpty() ? std::nullopt : CreateTempFileIn(temporary, extension, prefix))
        return path;
    const auto mediaFolder = GetMediaLibrariesFolder();
    return mediaFolder ? CreateTempFileIn(*mediaFolder, extension, prefix) : std::nullopt;
}

QString DefaultMediaLibrariesFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents + '/' + kMediaLibraries + '/' + kProductFolder;
}

std::optional<QString> GetMediaLibrariesFolder()
{
    QStringList candidates{DefaultMediaLibrariesFolder(), QDir::homePath()};
    if (const QString root = MachineSettings().GetString(kMediaLibraries, "Location"); !root.isEmpty())
        candidates.prepend(QDir(root).absoluteFilePath(kProductFolder));
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return std::nullopt;
}

std::optional<qint64> FreeDiskSpace(const QString& path)
{
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    while (!existing.exists() && !existing.isRoot())
        existing.setFile(existing.path());

    struct statvfs volume {};
    if (statvfs(QFile::encodeName(existing.filePath()), &volume) != 0 || volume.f_blocks == 0)
        return std::nullopt;
    return static_cast<qint64>(volume.f_bavail * volume.f_frsize) - kSpareBytes;
}

bool HasEnoughDiskSpace(const QString& path, qint64 bytes)
{
    const std::optional<qint64> free = FreeDiskSpace(path);
    return !free || *free > bytes;
}

QString ShownPath(const QString& path)
{
    QString shown;
    shown.reserve(path.size());
    for (const QChar character : path) {
        const char16_t code = character.unicode();
        if (!BreaksOrReorders(character))
            shown += character;
        else if (const auto* named =
                     std::ranges::find(kNamedControls, code, &std::pair<char16_t, char>::first);
                 named != std::end(kNamedControls))
            shown += u"\\"_s + QLatin1Char(named->second);
        else if (code <= 0xFF)
            shown += u"\\x%1"_s.arg(static_cast<uint>(code), 2, 16, QChar('0'));
        else
            shown += u"\\u%1"_s.arg(static_cast<uint>(code), 4, 16, QChar('0'));
    }
    return shown;
}

} // namespace tessaly
