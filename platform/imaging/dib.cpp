#include "platform/imaging/dib.h"

#include "platform/imaging/coders/dib_coding.h"

namespace tessaly::imaging {

namespace {

bool IsPackedHeaderSize(qint64 size)
{
    return size == kCoreHeaderSize || size == kInfoHeaderSize;
}

/// Runs have no size of their own but the one that the header gives.
qint64 PixelBytes(const DibHeader& header)
{
    return header.IsRunLengthCoded() ? header.imageBytes : header.ImageSize();
}

} // namespace

std::optional<DibFormat> ReadDibFormat(QByteArrayView block)
{
    try {
        const DibHeader header = ReadDibDescription(block);
        if (IsPackedHeaderSize(header.headerSize))
            return DibFormat{header.size, header.bitsPerPixel};
    } catch (const Failure&) {
    }
    return std::nullopt;
}

std::optional<DibLayout> ReadDibLayout(QByteArrayView block)
{
    try {
        const DibHeader header = ReadDibHeader(block);
        const qint64 pixelBytes = PixelBytes(header);
        if (IsPackedHeaderSize(header.headerSize) && pixelBytes > 0 &&
            header.TableEnd() + pixelBytes <= block.size())
            return DibLayout{header.size, header.bitsPerPixel, header.TableEnd(), pixelBytes};
    } catch (const Failure&) {
    }
    return std::nullopt;
}

Bitmap FromPackedDib(QByteArrayView block)
{
    const DibHeader header = ReadDibHeader(block);
    return DecodeDib(block, header, header.TableEnd());
}

QByteArray ToPackedDib(const Bitmap& bitmap)
try {
    ByteWriter out;
    WriteDib(bitmap, DibHeaderFor(bitmap, kInfoHeaderSize), out);
    return out.Take();
} catch (const std::bad_alloc&) {
    throw Failure(Status::NoMemory);
}

} // namespace tessaly::imaging
