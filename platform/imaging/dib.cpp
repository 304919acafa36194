#include "platform/imaging/dib.h"

#include "platform/imaging/coders/dib_coding.h"

namespace tessaly::imaging {

std::optional<DibLayout> ReadDibLayout(QByteArrayView block)
{
    try {
        const DibHeader header = ReadDibHeader(block);
        const bool known = header.headerSize == kCoreHeaderSize || header.headerSize == kInfoHeaderSize;
        if (known && !header.IsRunLengthCoded() && header.TableEnd() + header.ImageSize() <= block.size())
            return DibLayout{header.size, header.bitsPerPixel, header.TableEnd(), header.ImageSize()};
        return std::nullopt;
    } catch (const Failure&) {
        return std::nullopt;
    }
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
