#include "platform/imaging/coders/exif.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace tessaly::imaging::exif {
namespace {

enum class Tag : quint16 {
    Orientation = 0x0112,
    XResolution = 0x011A,
    YResolution = 0x011B,
    ResolutionUnit = 0x0128,
    ThumbnailOffset = 0x0201,
    ThumbnailLength = 0x0202,
    YCbCrPositioning = 0x0213,
    ExifDirectory = 0x8769,
    ExifVersion = 0x9000,
    ComponentsConfiguration = 0x9101,
    FlashPixVersion = 0xA000,
    ColorSpace = 0xA001,
    PixelXDimension = 0xA002,
    PixelYDimension = 0xA003,
};

enum class Type : quint16 { Short = 3, Long = 4, Rational = 5, Undefined = 7, Directory = 13 };

constexpr int kHeaderSize = 8;
constexpr int kCountSize = 2;
constexpr int kEntrySize = 12;
constexpr int kLinkSize = 4;

/// Where a number lies in the data.
struct Field {
    qint64 offset = 0;
    int size = 0;
};

/// Reads what lies outside the data as 0, and leaves it unwritten.
class Directories {
public:
    explicit Directories(QByteArrayView data) : m_data(data.toByteArray()), m_bigEndian(data.startsWith("MM"))
    {
    }

    const QByteArray& Data() const { return m_data; }

    quint32 Get(Field field) const
    {
        quint32 value = 0;
        for (int i = 0; Holds(field.offset, field.size) && i < field.size; ++i)
            value |= quint32{static_cast<quint8>(m_data[field.offset + i])} << Shift(field, i);
        return value;
    }

    void Set(Field field, quint32 value)
    {
        for (int i = 0; Holds(field.offset, field.size) && i < field.size; ++i)
            m_data[field.offset + i] = static_cast<char>(value >> Shift(field, i));
    }

    qint64 First() const { return Get({kHeaderSize - kLinkSize, kLinkSize}); }

    Field LinkToNext(qint64 directory) const
    {
        return directory < kHeaderSize ? Field{} : Field{Entry(directory, EntryCount(directory)), kLinkSize};
    }

    /// An empty field unless the directory has the tag as a whole number.
    Field Find(qint64 directory, Tag tag) const
    {
        for (int i = 0; i < EntryCount(directory); ++i) {
            const qint64 entry = Entry(directory, i);
            if (static_cast<Tag>(Get({entry, 2})) != tag)
                continue;
            const auto type = static_cast<Type>(Get({entry + 2, 2}));
            if (type == Type::Short || type == Type::Long || type == Type::Directory)
                return {entry + 8, type == Type::Short ? 2 : 4};
        }
        return {};
    }

    void EraseThumbnail()
    {
        const Field link = LinkToNext(First());
        const qint64 offset = Get(Find(Get(link), Tag::ThumbnailOffset));
        const qint64 length = Get(Find(Get(link), Tag::ThumbnailLength));
        if (Holds(offset, length) && QByteArrayView(m_data).sliced(offset).startsWith("\xFF\xD8"))
            std::fill_n(m_data.begin() + offset, length, '\0');
        Set(link, 0);
    }

private:
    bool Holds(qint64 offset, qint64 size) const { return offset + size <= m_data.size(); }
    int Shift(Field field, int byte) const { return 8 * (m_bigEndian ? field.size - 1 - byte : byte); }
    int EntryCount(qint64 directory) const
    {
        return directory < kHeaderSize ? 0 : Get({directory, kCountSize});
    }
    static qint64 Entry(qint64 directory, int index) { return directory + kCountSize + index * kEntrySize; }

    QByteArray m_data;
    bool m_bigEndian;
};

struct Entry {
    Tag tag;
    Type type;
    quint32 value; ///< for Type::Undefined, four bytes with the first in the highest place
};

void WriteDirectory(QDataStream& out, std::initializer_list<Entry> entries)
{
    out << static_cast<quint16>(entries.size());
    for (const auto& [tag, type, value] : entries) {
        out << static_cast<quint16>(tag) << static_cast<quint16>(type);
        out << quint32{type == Type::Undefined ? 4U : 1U} << (type == Type::Short ? value << 16 : value);
    }
    out << quint32{0};
}

constexpr quint32 Text(const char (&text)[5])
{
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

} // namespace

int Orientation(QByteArrayView data)
{
    constexpr quint32 kLastOrientation = 8;
    const Directories directories(data);
    const quint32 value = directories.Get(directories.Find(directories.First(), Tag::Orientation));
    return value >= kUpright && value <= kLastOrientation ? static_cast<int>(value) : kUpright;
}

QByteArray ForNewPixels(QByteArrayView data, QSize size)
{
    Directories directories(data);
    const qint64 first = directories.First();
    const qint64 details = directories.Get(directories.Find(first, Tag::ExifDirectory));
    directories.Set(directories.Find(first, Tag::Orientation), kUpright);
    directories.Set(directories.Find(details, Tag::PixelXDimension), size.width());
    directories.Set(directories.Find(details, Tag::PixelYDimension), size.height());
    directories.EraseThumbnail();
    return directories.Data();
}

QByteArray Minimal(QSize size)
{
    constexpr quint32 kDotsPerInch = 72;
    constexpr quint32 kInches = 2;
    constexpr quint32 kCentered = 1;
    constexpr quint32 kSrgb = 1;
    constexpr quint32 kRationalSize = 8;
    constexpr quint32 kResolutions = kHeaderSize + kCountSize + 5 * kEntrySize + kLinkSize;

    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << Text("MM\0*") << quint32{kHeaderSize};
    WriteDirectory(out, {
                            {Tag::XResolution, Type::Rational, kResolutions},
                            {Tag::YResolution, Type::Rational, kResolutions + kRationalSize},
                            {Tag::ResolutionUnit, Type::Short, kInches},
                            {Tag::YCbCrPositioning, Type::Short, kCentered},
                            {Tag::ExifDirectory, Type::Long, kResolutions + 2 * kRationalSize},
                        });
    out << kDotsPerInch << quint32{1} << kDotsPerInch << quint32{1};
    WriteDirectory(out, {
                            {Tag::ExifVersion, Type::Undefined, Text("0220")},
                            {Tag::ComponentsConfiguration, Type::Undefined, Text("\1\2\3\0")},
                            {Tag::FlashPixVersion, Type::Undefined, Text("0100")},
                            {Tag::ColorSpace, Type::Short, kSrgb},
                            {Tag::PixelXDimension, Type::Long, static_cast<quint32>(size.width())},
                            {Tag::PixelYDimension, Type::Long, static_cast<quint32>(size.height())},
                        });
    return data;
}

} // namespace tessaly::imaging::exif
