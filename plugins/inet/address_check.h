#pragma once

#include <QString>
#include <QUrl>

namespace tessaly::inet {

/// True when the text holds a character below 0x20 (CR, LF, NUL, tab and the rest).
bool HoldsControlCharacter(const QString& text);

/// Throws CKVInetException(InvalidUrl) for an address whose decoded server, path, query or login holds a
/// control character. libcurl decodes these parts into the lines that it sends to gopher and FTP servers, so
/// a page's link or a typed address could otherwise write commands of its own choosing to any server and
/// port. Every transfer asks this before it connects.
void CheckNoControlCharacters(const QUrl& address);

} // namespace tessaly::inet
