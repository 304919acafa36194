#include "platform/imaging/metafile.h"

#include "platform/imaging/coders/bytes.h"

namespace tessaly::imaging {
namespace {

constexpr int kPlaceableHeaderSize = 22;
constexpr int kPlainHeaderSize = 18;
constexpr int kEnhancedHeaderSize = 88;
constexpr int kEnhancedSignatureField = 40;
constexpr int kEnhancedSizeField = 48;
constexpr quint32 kEnhancedSignature = 0x464D4520;
constexpr qint64 kHundredthsOfMmPerInch = 2540;

bool IsPlainHeader(ByteReader in)
{
    const int type = in.U16();
    const int headerWords = in.U16();
    const int version = in.U16();
    return (type == 1 || type == 2) && headerWords * 2 == kPlainHeaderSize &&
           (version == 0x100 || version == 0x300);
}

QByteArrayView Leading(QByteArrayView block, qint64 size, qint64 headerSize)
{
    RequireIntact(size >= headerSize);
    return ByteReader(block).Bytes(size);
}

QByteArrayView PlainBits(QByteArrayView block)
{
    return Leading(block, qint64{ByteReader(block).Seek(6).U32()} * 2, kPlainHeaderSize);
}

MetafilePict ReadPlaceable(QByteArrayView block)
{
    ByteReader in(block);
    const int left = in.Seek(6).I16();
    const int top = in.I16();
    const int width = std::abs(in.I16() - left);
    const int height = std::abs(in.I16() - top);
    const int units = in.U16();
    RequireIntact(units > 0 && width > 0 && height > 0);
    const auto extent = [&](int length) { return static_cast<int>(length * kHundredthsOfMmPerInch / units); };
    return {.layout = MetafileLayout::Placeable,
            .bits = PlainBits(in.Seek(kPlaceableHeaderSize).Rest()),
            .bounds = {left, top, width, height},
            .unitsPerInch = units,
            .extent = {extent(width), extent(height)}};
}

} // namespace

std::optional<MetafileLayout> MetafileLayoutOf(QByteArrayView block)
{
    if (block.size() < kPlainHeaderSize)
        return std::nullopt;
    if (block.size() >= kEnhancedSizeField &&
        ByteReader(block).Seek(kEnhancedSignatureField).U32() == kEnhancedSignature)
        return MetafileLayout::Enhanced;
    if (ByteReader(block).U32() == kPlaceableMetafileKey)
        return MetafileLayout::Placeable;
    if (IsPlainHeader(ByteReader(block)))
        return MetafileLayout::Plain;
    return std::nullopt;
}

std::optional<MetafilePict> MetafilePictFromData(QByteArrayView block)
try {
    const auto layout = MetafileLayoutOf(block);
    if (layout == MetafileLayout::Enhanced) {
        const qint64 size = ByteReader(block).Seek(kEnhancedSizeField).U32();
        return MetafilePict{.layout = *layout, .bits = Leading(block, size, kEnhancedHeaderSize)};
    }
    if (layout == MetafileLayout::Placeable)
        return ReadPlaceable(block);
    if (layout == MetafileLayout::Plain)
        return MetafilePict{.layout = *layout, .bits = PlainBits(block)};
    return std::nullopt;
} catch (const Failure&) {
    return std::nullopt;
}

} // namespace tessaly::imaging
