// A block, little-endian: total size (4 bytes), format (2), zero (2), count (4), index of the current entry
// (4), then the entries, each two ids of eleven UTF-16 characters, padded with at least one zero.

#include "shared/transfer/clip_block.h"

#include <QMimeData>
#include <QtEndian>

namespace tessaly {
namespace {

constexpr qint64 kSizeOffset = 0;
constexpr qint64 kFormatOffset = 4;
constexpr qint64 kCountOffset = 8;
constexpr qint64 kCurrentOffset = 12;
constexpr qint64 kHeaderSize = 16;
constexpr qsizetype kMaxIdLength = 10;
constexpr qint64 kIdSize = (kMaxIdLength + 1) * sizeof(char16_t);
constexpr qint64 kEntrySize = 2 * kIdSize;

void WriteId(const QString& id, char* field)
{
    qToLittleEndian<quint16>(id.utf16(), std::min(id.size(), kMaxIdLength), field);
}

/// Nothing for one without its terminator.
std::optional<QString> ReadId(const char* field)
{
    std::array<char16_t, kMaxIdLength + 1> characters{};
    qFromLittleEndian<quint16>(field, characters.size(), characters.data());
    const auto end = std::ranges::find(characters, u'\0');
    if (end == characters.end())
        return std::nullopt;
    return QStringView(characters.begin(), end).toString();
}

} // namespace

QString MimeType(ClipFormat format)
{
    switch (format) {
    case ClipFormat::Album:
        return "application/x-tessaly-tsalbum.3";
    case ClipFormat::Picture:
        return "application/x-tessaly-tsalbumpic.3";
    case ClipFormat::Shelf:
        return "application/x-tessaly-tsshelf.3";
    }
    return {};
}

QByteArray CPicClipBlock::ToBytes() const
{
    QByteArray bytes(kHeaderSize + std::ssize(entries) * kEntrySize, '\0');
    char* const header = bytes.data();
    qToLittleEndian(static_cast<quint32>(bytes.size()), header + kSizeOffset);
    qToLittleEndian(static_cast<quint16>(format), header + kFormatOffset);
    qToLittleEndian(static_cast<qint32>(entries.size()), header + kCountOffset);
    qToLittleEndian<qint32>(current, header + kCurrentOffset);

    char* field = header + kHeaderSize;
    for (const ClipEntry& entry : entries) {
        WriteId(entry.ownerId, field);
        WriteId(entry.picId, field + kIdSize);
        field += kEntrySize;
    }
    return bytes;
}

void CPicClipBlock::AddTo(QMimeData& data) const
{
    data.setData(MimeType(format), ToBytes());
}

std::optional<CPicClipBlock> CPicClipBlock::FromBytes(QByteArrayView bytes, ClipFormat format)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    const char* const header = bytes.data();
    const qint64 size = qFromLittleEndian<quint32>(header + kSizeOffset);
    const qint64 count = qFromLittleEndian<qint32>(header + kCountOffset);
    CPicClipBlock block{.format = ClipFormat{qFromLittleEndian<quint16>(header + kFormatOffset)},
                        .current = qFromLittleEndian<qint32>(header + kCurrentOffset)};
    if (block.format != format || count < 1 || size != kHeaderSize + count * kEntrySize ||
        size > bytes.size() || block.current >= count)
        return std::nullopt;

    block.current = std::max(block.current, kNoCurrent);
    block.entries.reserve(count);
    for (qint64 offset = kHeaderSize; offset < size; offset += kEntrySize) {
        const auto ownerId = ReadId(header + offset);
        const auto picId = ReadId(header + offset + kIdSize);
        if (!ownerId || !picId)
            return std::nullopt;
        block.entries.push_back({*ownerId, *picId});
    }
    return block;
}

std::optional<CPicClipBlock> CPicClipBlock::From(const QMimeData& data, ClipFormat format)
{
    return FromBytes(data.data(MimeType(format)), format);
}

QStringList CPicClipBlock::PictureIds() const
{
    QStringList picIds;
    for (const ClipEntry& entry : entries) {
        if (!entry.picId.isEmpty())
            picIds << entry.picId;
    }
    return picIds;
}

QString CPicClipBlock::CurrentPictureId() const
{
    const bool named = current >= 0 && current < std::ssize(entries) && !entries[current].IsBlank();
    return named ? entries[current].picId : PictureIds().value(0);
}

} // namespace tessaly
