#pragma once

#include <QString>
#include <QUrl>

namespace tessaly {

/// A file name made of the text: at most 256 of its characters, without those that names on other
/// desktops forbid, and without blanks at either end.
QString MakeShortcutName(const QString& text);

/// The plug-in's own icon, which the build puts beside the plug-in's library; empty when it can't be read.
QString PlugInIconFile();

/// The link entry that the desktop shows under `name` and opens as `address`, with the icon when there is
/// one.
QByteArray DesktopLinkEntry(const QString& name, const QUrl& address, const QString& iconFile);

/// Puts a link named after the title in the desktop folder, over any of that name, and answers its path;
/// empty on failure. An empty name becomes the product's.
QString CreateDesktopShortcut(const QString& title, const QUrl& address);

} // namespace tessaly
