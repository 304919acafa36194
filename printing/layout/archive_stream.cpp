#include "printing/layout/archive_stream.h"

#include <optional>

namespace tessaly {
namespace {

// Each says that a wider number follows.
constexpr quint8 kWiderThanByte = 0xFF;
constexpr quint16 kWiderThanWord = 0xFFFF;

/// In place of a 16-bit length: the text is UTF-16, and its length comes next.
constexpr quint16 kUtf16Mark = 0xFFFE;

constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kClassBit = 0x8000;
constexpr quint16 kWideTag = 0x7FFF;
constexpr quint32 kWideClassBit = 0x80000000;
constexpr quint16 kSchema = 0;

/// Code page 1252 is Latin-1 but for these characters.
constexpr char16_t kFirstSpecial = 0x80;
constexpr QStringView kSpecials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";

bool IsSpecialCode(char16_t code)
{
    return code >= kFirstSpecial && code < kFirstSpecial + kSpecials.size();
}

std::optional<QByteArray> ToCodePage(const QString& text)
{
    QByteArray bytes;
    for (const QChar character : text) {
        if (character.row() == 0 && !IsSpecialCode(character.unicode()))
            bytes.append(character.toLatin1());
        else if (const qsizetype special = kSpecials.indexOf(character); special >= 0)
            bytes.append(static_cast<char>(kFirstSpecial + special));
        else
            return std::nullopt;
    }
    return bytes;
}

QString FromCodePage(const QByteArray& bytes)
{
    QString text = QString::fromLatin1(QByteArrayView(bytes));
    for (QChar& character : text) {
        if (IsSpecialCode(character.unicode()))
            character = kSpecials[character.unicode() - kFirstSpecial];
    }
    return text;
}

QString FromUtf16(const QByteArray& bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.constData(), text.size(), text.data());
    return text;
}

} // namespace

void ArchiveWriter::Count(qint64 count)
{
    U16(std::min<qint64>(count, kWiderThanWord));
    if (count >= kWiderThanWord)
        I32(count);
}

void ArchiveWriter::Length(qint64 length)
{
    if (length < kWiderThanByte)
        return U8(static_cast<int>(length));
    U8(kWiderThanByte);
    if (length < kUtf16Mark)
        return U16(length);
    U16(kWiderThanWord);
    I32(length);
}

void ArchiveWriter::String(const QString& text)
{
    if (const auto narrow = ToCodePage(text)) {
        Length(narrow->size());
        Bytes(*narrow);
        return;
    }
    U8(kWiderThanByte);
    U16(kUtf16Mark);
    Length(text.size());
    for (const QChar unit : text)
        U16(unit.unicode());
}

void ArchiveWriter::BeginObject(const QByteArray& className)
{
    const quint32 index = m_classes.value(className);
    if (index == 0) {
        U16(kNewClassTag);
        U16(kSchema);
        U16(className.size());
        Bytes(className);
        m_classes.insert(className, m_nextIndex++);
    } else if (index < kWideTag) {
        U16(kClassBit | index);
    } else {
        U16(kWideTag);
        I32(kWideClassBit | index);
    }
    ++m_nextIndex;
}

QByteArray ArchiveReader::Bytes(qint64 count)
{
    if (count > m_device.bytesAvailable())
        throw BadArchive();
    QByteArray bytes = m_device.read(count);
    if (bytes.size() != count)
        throw BadArchive();
    return bytes;
}

quint32 ArchiveReader::Count()
{
    const quint16 count = U16();
    return count == kWiderThanWord ? Number<quint32>() : count;
}

QString ArchiveReader::String()
{
    bool utf16 = false;
    for (;;) {
        qint64 length = U8();
        if (length == kWiderThanByte) {
            length = U16();
            if (length == kUtf16Mark && !std::exchange(utf16, true))
                continue;
            if (length == kWiderThanWord)
                length = Number<quint32>();
        }
        return utf16 ? FromUtf16(Bytes(2 * length)) : FromCodePage(Bytes(length));
    }
}

QByteArray ArchiveReader::BeginObject()
{
    const quint16 tag = U16();
    quint32 index = 0;
    if (tag == kNewClassTag) {
        if (U16() != kSchema)
            throw BadArchive();
        index = m_nextIndex++;
        m_classes.insert(index, Bytes(U16()));
    } else if (tag == kWideTag) {
        index = Number<quint32>() ^ kWideClassBit;
    } else if (tag & kClassBit) {
        index = tag ^ kClassBit;
    }
    if (!m_classes.contains(index))
        throw BadArchive();
    ++m_nextIndex;
    return m_classes.value(index);
}

} // namespace tessaly
