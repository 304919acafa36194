#include "plugins/netpublish/desktop_shortcut.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "platform/modules/shared_library.h"
#include "plugins/netpublish/strings.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly {
namespace {

constexpr qsizetype kMaxNameLength = 256;
constexpr char kForbidden[] = "\"%*/:<>?\\|";
constexpr char kExtension[] = ".desktop";
/// The plug-in's own icon lies beside its library, under the library's name.
constexpr char kIconSuffix[] = ".svg";

/// So that no value can start another key or group.
QString EntryValue(QString text)
{
    return text.replace('\\', "\\\\").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
}

} // namespace

QString MakeShortcutName(const QString& text)
{
    QString name;
    for (const QChar character : text.left(kMaxNameLength)) {
        if (character == ' ' && name.isEmpty())
            continue;
        if (!QLatin1StringView(kForbidden).contains(character))
            name += character;
    }
    while (name.endsWith(' '))
        name.chop(1);
    return name;
}

QString PlugInIconFile()
{
    const QFileInfo library(modules::ThisModulePath());
    const QFileInfo icon(library.dir().filePath(library.completeBaseName() + kIconSuffix));
    return icon.isFile() && icon.isReadable() ? icon.absoluteFilePath() : QString();
}

QByteArray DesktopLinkEntry(const QString& name, const QUrl& address, const QString& iconFile)
{
    QString entry = QString("[Desktop Entry]\n"
                            "Type=Link\n"
                            "Name=%1\n"
                            "URL=%2\n")
                        .arg(EntryValue(name), EntryValue(address.toString(QUrl::FullyEncoded)));
    if (!iconFile.isEmpty())
        entry += "Icon=" + EntryValue(iconFile) + "\n";
    return entry.toUtf8();
}

QString CreateDesktopShortcut(const QString& title, const QUrl& address)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir())
        return {};
    QString name = MakeShortcutName(title);
    if (name.isEmpty())
        name = LoadString(plugin_ids::Generator);
    // Cut at a whole character, so that the link can also replace one of the same name.
    const auto extensionBytes = static_cast<int>(QLatin1StringView(kExtension).size());
    name = MakeFileName(name, QChar(), kMaxReplacingFileNameBytes - extensionBytes);
    QString path = QDir(desktop).filePath(name + kExtension);
    try {
        WriteFileAtomically(path, DesktopLinkEntry(name, address, PlugInIconFile()));
    } catch (const Error&) {
        return {};
    }
    // Desktops open only the entries that their owner may run.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

} // namespace tessaly
