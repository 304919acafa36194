#include "plugins/framework/dib_toolbox.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"

#include <QFileInfo>

#include <QtEndian>

#include <limits>

namespace tessaly {
namespace {

constexpr int kMaxPaletteDepth = 8;
constexpr int kInfoEntrySize = 4; ///< blue, green, red and a reserved byte
constexpr int kCoreEntrySize = 3;

// Offsets in the info header.
constexpr int kWidthOffset = 4;
constexpr int kHeightOffset = 8;
constexpr int kPlanesOffset = 12;
constexpr int kBitCountOffset = 14;
constexpr int kImageSizeOffset = 20;
constexpr int kColorsUsedOffset = 32;
// In the core header.
constexpr int kCoreBitCountOffset = 10;

template <typename Value>
Value Read(QByteArrayView block, int offset)
{
    return qFromLittleEndian<Value>(block.data() + offset);
}

template <typename Value>
void Write(QByteArray& block, int offset, Value value)
{
    qToLittleEndian(value, block.data() + offset);
}

qint64 TableEntries(int bitsPerPixel)
{
    return bitsPerPixel >= 1 && bitsPerPixel <= kMaxPaletteDepth ? qint64{1} << bitsPerPixel : 0;
}

} // namespace

qint64 DibPaletteSize(QByteArrayView header)
{
    if (header.size() >= kDibInfoHeaderSize && Read<quint32>(header, 0) >= kDibInfoHeaderSize) {
        if (const auto used = Read<quint32>(header, kColorsUsedOffset); used != 0)
            return qint64{used} * kInfoEntrySize;
        return TableEntries(Read<quint16>(header, kBitCountOffset)) * kInfoEntrySize;
    }
    if (header.size() >= kDibCoreHeaderSize && Read<quint32>(header, 0) == kDibCoreHeaderSize)
        return TableEntries(Read<quint16>(header, kCoreBitCountOffset)) * kCoreEntrySize;
    return 0;
}

qint64 DibRowSize(int width, int bitsPerPixel)
{
    return (qint64{bitsPerPixel} * width + 31) / 32 * 4;
}

QByteArray AllocDib(int width, int height, int bitsPerPixel, QByteArray block)
{
    const qint64 imageSize = DibRowSize(width, bitsPerPixel) * height;
    const qint64 size = kDibInfoHeaderSize + TableEntries(bitsPerPixel) * kInfoEntrySize + imageSize;
    if (width <= 0 || height <= 0 || imageSize > std::numeric_limits<quint32>::max() ||
        size > std::numeric_limits<qsizetype>::max() / 2)
        return {};
    try {
        block.resize(size);
        block.fill('\0');
    } catch (const std::bad_alloc&) {
        return {};
    }
    Write<quint32>(block, 0, kDibInfoHeaderSize);
    Write<qint32>(block, kWidthOffset, width);
    Write<qint32>(block, kHeightOffset, height);
    Write<quint16>(block, kPlanesOffset, 1);
    Write<quint16>(block, kBitCountOffset, static_cast<quint16>(bitsPerPixel));
    Write<quint32>(block, kImageSizeOffset, static_cast<quint32>(imageSize));
    return block;
}

bool WriteGlobalToFile(const QString& path, QByteArrayView block, qint64 size, WriteMode mode)
{
    if (size < 0 || size > block.size() || (mode == WriteMode::ReplaceExisting && !QFileInfo::exists(path)))
        return false;
    try {
        WriteFileAtomically(path, block.first(size));
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace tessaly
