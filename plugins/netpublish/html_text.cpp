#include "plugins/netpublish/html_text.h"

namespace tessaly {
namespace {

constexpr char32_t kLastAscii = 0x7F;

} // namespace

QString HtmlEscape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const char32_t character : text.toUcs4()) {
        switch (character) {
        case U'"':
            escaped += "&quot;";
            break;
        case U'&':
            escaped += "&amp;";
            break;
        case U'<':
            escaped += "&lt;";
            break;
        case U'>':
            escaped += "&gt;";
            break;
        default:
            if (character > kLastAscii)
                escaped += QString("&#%1;").arg(static_cast<quint32>(character));
            else
                escaped += QChar(static_cast<char16_t>(character));
        }
    }
    return escaped;
}

QByteArray PageBytes(const QString& page)
{
    // Album texts may hold CR LF already, which must not become CR CR LF.
    QByteArray bytes = page.toUtf8().replace("\r\n", "\n");
    return bytes.replace("\n", "\r\n");
}

} // namespace tessaly
