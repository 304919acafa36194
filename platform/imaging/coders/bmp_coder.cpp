#include "platform/imaging/coders/bmp_coder.h"

#include "platform/imaging/coders/dib_coding.h"
#include "platform/imaging/coders/library_support.h"

namespace tessaly::imaging {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kBitsOffsetField = 10;

constexpr std::array kFormats{Format::Bmp, Format::BmpRle, Format::Os2Bmp1, Format::Os2Bmp2};
constexpr std::array kWindowsDepths{1, 4, 8, 16, 24, 32};
constexpr std::array kOs2Depths{1, 4, 8, 24};

Format FormatOf(const DibHeader& header)
{
    if (header.headerSize == kCoreHeaderSize)
        return Format::Os2Bmp1;
    if (header.IsOs2Version2())
        return Format::Os2Bmp2;
    return header.IsRunLengthCoded() ? Format::BmpRle : Format::Bmp;
}

int HeaderSizeOf(Format format, int bitsPerPixel)
{
    if (format == Format::Bmp)
        return bitsPerPixel == 32 ? kAlphaHeaderSize : kInfoHeaderSize;
    return format == Format::Os2Bmp1 ? kCoreHeaderSize : kOs2HeaderSize;
}

class Bmp final : public Coder {
public:
    std::span<const Format> Formats() const override { return kFormats; }

    bool Recognizes(QByteArrayView file) const override
    {
        return file.startsWith("BM") && file.size() >= kFileHeaderSize + 4 &&
               IsDibHeaderSize(ByteReader(file).Seek(kFileHeaderSize).U32());
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const DibHeader header = ReadDibHeader(file.sliced(kFileHeaderSize));
        return {.format = FormatOf(header),
                .size = header.size,
                .bitsPerPixel = header.bitsPerPixel,
                .formatName = "BMP",
                .compression = header.IsRunLengthCoded() ? "RLE" : "None"};
    }

    FileInfo ReadInfoFrom(QIODevice& file) const override { return ReadInfoFromStart(*this, file); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const QByteArrayView dib = file.sliced(kFileHeaderSize);
        const DibHeader header = ReadDibHeader(dib);
        const qint64 stated = ByteReader(file).Seek(kBitsOffsetField).U32();
        // Some writers leave the offset out.
        return DecodeDib(dib, header, stated == 0 ? header.TableEnd() : stated - kFileHeaderSize,
                         options.progress);
    }

    std::span<const int> EncodeDepths(Format format) const override
    {
        if (format == Format::Bmp)
            return kWindowsDepths;
        if (format == Format::Os2Bmp1 || format == Format::Os2Bmp2)
            return kOs2Depths;
        return {};
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const DibHeader header = DibHeaderFor(bitmap, HeaderSizeOf(options.format, bitmap.BitsPerPixel()));
        const qint64 bitsOffset = kFileHeaderSize + header.TableEnd();
        ByteWriter out;
        out.Bytes("BM").U32(bitsOffset + header.ImageSize()).U32(0).U32(bitsOffset);
        WriteDib(bitmap, header, out, options.progress);
        return out.Take();
    }
};

} // namespace

const Coder& BmpCoder()
{
    static const Bmp coder;
    return coder;
}

} // namespace tessaly::imaging
