#include "plugins/sitetrawl/html_scanner.h"

#include <QHash>

#include <vector>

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

    /// Where a value whose first character is at `from` ends: at the quote or the blank or ">" that closes
    /// it, or at a NUL.
    qsizetype QuotedValueEnd(qsizetype from) const
    {
        return FindStop(m_quotedEnd, from, [](char c) { return c == '"'; });
    }
    qsizetype UnquotedValueEnd(qsizetype from) const
    {
        return FindStop(m_unquotedEnd, from + 1, [](char c) { return IsSpace(c) || c == '>'; });
    }

private:
    /// No stop lies before `at` from `from` on.
    struct Stop {
        qsizetype from = 0;
        qsizetype at = -1;
    };

    /// A "<" inside a long value starts a tag whose own value is the rest of that one: the last answer serves
    /// every start up to it, or a page of such tags would be read once for each of them.
    template <typename IsStop>
    qsizetype FindStop(Stop& known, qsizetype from, IsStop isStop) const
    {
        if (from < known.from || from > known.at) {
            known = {from, from};
            while (At(known.at) != '\0' && !isStop(At(known.at)))
                ++known.at;
        }
        return known.at;
    }

    QByteArrayView m_bytes;
    mutable Stop m_quotedEnd;
    mutable Stop m_unquotedEnd;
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
        const qsizetype end = text.QuotedValueEnd(valueStart);
        attribute.value = text.Slice(valueStart, end);
        attribute.next = text.At(end) == '"' ? end + 1 : end;
        return attribute;
    }
    // An unquoted value always holds its first character, even a ">".
    const qsizetype valueStart = cursor;
    cursor = text.UnquotedValueEnd(valueStart);
    attribute.value = text.Slice(valueStart, cursor);
    attribute.next = cursor;
    return attribute;
}

/// Where a tag's name ends, and where the next "<" of the page is: -1 when there is none.
struct Tag {
    qsizetype nameEnd = 0;
    qsizetype nextTag = -1;
};

/// The value of one attribute, for any tag of a page. A tag's attributes run on to a ">", and a "<" inside
/// one of them starts a tag whose attributes are the rest of the same run: each run is walked only once.
class AttributeFinder {
public:
    AttributeFinder(const Text& text, QByteArrayView wanted) : m_text(text), m_wanted(wanted) {}

    /// Empty when the tag has no such attribute.
    QByteArrayView Find(const Tag& tag)
    {
        // Only the tags from the next "<" on can come this way again.
        const auto metAgain = [&](qsizetype position) { return tag.nextTag >= 0 && position > tag.nextTag; };
        std::vector<qsizetype> walked;
        QByteArrayView value;
        for (qsizetype position = tag.nameEnd;;) {
            if (const auto known = m_found.constFind(position); known != m_found.cend()) {
                value = *known;
                break;
            }
            if (metAgain(position))
                walked.push_back(position);
            const Attribute attribute = ParseTagAttribute(m_text, position);
            if (attribute.name.isEmpty())
                break;
            if (attribute.name.compare(m_wanted, Qt::CaseInsensitive) == 0) {
                value = attribute.value;
                break;
            }
            position = attribute.next;
        }
        for (const qsizetype start : walked)
            m_found.insert(start, value);
        return value;
    }

private:
    const Text& m_text;
    QByteArrayView m_wanted;
    QHash<qsizetype, QByteArrayView> m_found; ///< by where a walk passed: what it found from there
};

struct TagAttributes {
    explicit TagAttributes(const Text& text)
        : href(text, "href"), src(text, "src"), name(text, "name"), content(text, "content")
    {
    }

    AttributeFinder href;
    AttributeFinder src;
    AttributeFinder name;
    AttributeFinder content;
};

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

bool ForbidsFollowing(TagAttributes& attributes, const Tag& tag)
{
    if (attributes.name.Find(tag).compare("robots", Qt::CaseInsensitive) != 0)
        return false;
    const QByteArray content = attributes.content.Find(tag).toByteArray().toLower();
    return content.contains("none") || content.contains("nofollow");
}

} // namespace

ScannedPage ScanHTMLTags(QByteArrayView html)
{
    const Text text(html);
    TagAttributes attributes(text);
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
        const Tag tag{nameEnd, text.Find('<', nameEnd)};

        if (name == "base") {
            if (const QByteArrayView href = attributes.href.Find(tag).trimmed(); !href.isEmpty())
                page.base = ToText(href);
        } else if (name == "img") {
            AddLink(page.pictures, attributes.src.Find(tag));
        } else if (name == "a" || name == "area") {
            AddLink(page.links, attributes.href.Find(tag));
        } else if (name == "frame") {
            AddLink(page.links, attributes.src.Find(tag));
        } else if (name == "meta" && ForbidsFollowing(attributes, tag)) {
            page.pictures.clear();
            page.links.clear();
            break;
        }
        position = nameEnd;
    }
    return page;
}

} // namespace tessaly
