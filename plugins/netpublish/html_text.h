#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

/// Album text for a page: the four characters that markup gives meaning to become entities, and, since the
/// pages declare no character set, every character beyond ASCII becomes a numeric reference.
QString HtmlEscape(const QString& text);

/// The bytes of a page, whose line breaks are CR LF pairs.
QByteArray PageBytes(const QString& page);

} // namespace tessaly
