#include "plugins/sitetrawl/html_scanner.h"

namespace tessaly {
namespace {

/// A cursor that reads a NUL at and beyond the end, as the end of the text.
class Text {
public:
    explicit Text(QByteArrayView bytes) : m_bytes(bytes) {}

    char At(qsizetype position) const { return position < m_bytes.size() ? m_bytes[position] : '\0'; }
    qsizetype Size() const { return m_bytes.size(); }
    QByteArrayView Slice(qsizetype from, qsizetype to) const { return m_bytes.sliced(from, to - from); }
    qsizetype Find(char wanted, qsizetype from) const { return m_bytes.indexOf(wanted, from); }

    qsizetype SkipSpace(qsizetype position) const
    {
        while (IsSpace(At(position)))
            ++position;
        return position;
    }

    static bool IsSpace(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

private:
    QByteArrayView m_bytes;
};

struct Attribute {
    QByteArrayView name;
    QByteArrayView value;
    qsizetype next = 0;
};

/// One attribute from `position`. An empty name means that the tag has no more of them.
Attribute ParseTagAttribute(const Text& text, qsizetype position)
{
    position = text.SkipSpace(position);
    const char first = text.At(position);
    if (first == '\0' || first == '<' || first == '>')
        return {.next = position};

    const qsizetype nameStart = position++;
    while (Text::IsLetter(text.At(position)) || Text::IsDigit(text.At(position)))
        ++position;
    Attribute attribute{.name = text.Slice(nameStart, position), .next = position};

    qsizetype cursor = text.SkipSpace(position);
    if (text.At(cursor) != '=')
        return attribute;
    cursor = text.SkipSpace(cursor + 1);
    if (text.At(cursor) == '\0') {
        attribute.next = cursor;
        return attribute;
    }

    if (text.At(cursor) == '"') {
        const qsizetype valueStart = cursor + 1;
        qsizetype end = valueStart;
        while (text.At(end) != '\0' && text.At(end) != '"')
            ++end;
        attribute.value = text.Slice(valueStart, end);
        attribute.next = text.At(end) == '"' ? end + 1 : end;
        return attribute;
    }
    // An unquoted value always holds its first character, even a ">".
    const qsizetype valueStart = cursor++;
    while (text.At(cursor) != '\0' && !Text::IsSpace(text.At(cursor)) && text.At(cursor) != '>')
        ++cursor;
    attribute.value = text.Slice(valueStart, cursor);
    attribute.next = cursor;
    return attribute;
}

QByteArrayView GetTagAttribute(const Text& text, qsizetype position, QByteArrayView wanted)
{
    for (;;) {
        const Attribute attribute = ParseTagAttribute(text, position);
        if (attribute.name.isEmpty())
            return {};
        if (attribute.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return attribute.value;
        position = attribute.next;
    }
}

QString ToText(QByteArrayView value)
{
    // Everything beyond ASCII, and the controls, keep their bytes as escapes; the rest stays readable. Line
    // breaks and tabs inside an address are dropped, as browsers do.
    QByteArray text;
    text.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t' || c == '\n' || c == '\r')
            continue;
        if (byte >= 0x80 || byte < 0x20 || byte == 0x7F) {
            text += '%';
            text += QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        } else {
            text += c;
        }
    }
    return QString::fromLatin1(text);
}

void AddLink(QStringList& list, QByteArrayView value)
{
    if (const QByteArrayView trimmed = value.trimmed(); !trimmed.isEmpty())
        list.append(ToText(trimmed));
}

bool ForbidsFollowing(const Text& text, qsizetype position)
{
    if (GetTagAttribute(text, position, "name").compare("robots", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray content = GetTagAttribute(text, position, "content").toByteArray().toLower();
    return content.contains("none") || content.contains("nofollow");
}

} // namespace

ScannedPage ScanHTMLTags(QByteArrayView html)
{
    const Text text(html);
    ScannedPage page;
    qsizetype position = 0;
    while ((position = text.Find('<', position)) >= 0) {
        const qsizetype nameStart = text.SkipSpace(position + 1);
        if (text.At(nameStart) == '\0')
            break;
        qsizetype nameEnd = nameStart + 1;
        while (Text::IsLetter(text.At(nameEnd)))
            ++nameEnd;
        const QByteArray name = text.Slice(nameStart, nameEnd).toByteArray().toLower();

        if (name == "base") {
            if (const QByteArrayView href = GetTagAttribute(text, nameEnd, "href").trimmed(); !href.isEmpty())
                page.base = ToText(href);
        } else if (name == "img") {
            AddLink(page.pictures, GetTagAttribute(text, nameEnd, "src"));
        } else if (name == "a" || name == "area") {
            AddLink(page.links, GetTagAttribute(text, nameEnd, "href"));
        } else if (name == "frame") {
            AddLink(page.links, GetTagAttribute(text, nameEnd, "src"));
        } else if (name == "meta" && ForbidsFollowing(text, nameEnd)) {
            page.pictures.clear();
            page.links.clear();
            break;
        }
        position = nameEnd;
    }
    return page;
}

} // namespace tessaly
