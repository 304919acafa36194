#include "platform/imaging/coders/dib_coding.h"
#include "platform/imaging/coders/png_coder.h"
#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;

enum Type { IconFile = 1, CursorFile = 2 };

/// One of the sizes and depths in which the file holds its picture: a PNG file, or a DIB followed by a mask.
struct Variant {
    QByteArrayView bytes;
    QSize size;
    int bits = 0;
    bool isPng = false;

    auto Rank() const { return std::pair(qint64{size.width()} * size.height(), bits); }
};

Variant ReadVariant(QByteArrayView bytes)
{
    if (PngCoder().Recognizes(bytes)) {
        const FileInfo info = PngCoder().ReadInfo(bytes);
        return {bytes, info.size, info.bitsPerPixel, true};
    }
    const DibHeader header = ReadDibHeader(bytes);
    RequireIntact(header.TableEnd() + header.ImageSize() / 2 <= bytes.size());
    return {bytes, CheckedSize(header.size.width(), header.size.height() / 2), header.bitsPerPixel};
}

Variant LargestVariant(QByteArrayView file)
{
    ByteReader in(file);
    std::optional<Variant> best;
    for (int count = in.Seek(4).U16(); count > 0; --count) {
        const qint64 size = in.Skip(8).U32();
        const Variant variant = ReadVariant(ByteReader(file).Seek(in.U32()).Bytes(size));
        if (!best || variant.Rank() > best->Rank())
            best = variant;
    }
    return *best;
}

QByteArray IconFileOf(const Variant& variant)
{
    ByteWriter out;
    out.U16(0).U16(IconFile).U16(1).U8(variant.size.width() % 256).U8(variant.size.height() % 256).U16(0);
    return out.U16(1)
        .U16(variant.bits)
        .U32(variant.bytes.size())
        .U32(kHeaderSize + kEntrySize)
        .Bytes(variant.bytes)
        .Take();
}

/// Icons and cursors.
class Icon final : public SingleFormatCoder {
public:
    Icon() : SingleFormatCoder(Format::Icon, "ICO", {}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override
    {
        if (file.size() < kHeaderSize + kEntrySize)
            return false;
        ByteReader in(file);
        const int reserved = in.U16();
        const int type = in.U16();
        const int count = in.U16();
        const qint64 size = in.Skip(8).U32();
        const qint64 offset = in.U32();
        return reserved == 0 && (type == IconFile || type == CursorFile) && count > 0 &&
               size > kCoreHeaderSize && offset >= kHeaderSize + count * kEntrySize && offset < file.size();
    }

    FileInfo ReadInfo(QByteArrayView file) const override { return InfoOf(LargestVariant(file)); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const Variant variant = LargestVariant(file);
        if (variant.isPng)
            return PngCoder().Decode(variant.bytes, options);
        return DecodeWithMagick(IconFileOf(variant), InfoOf(variant), {.coder = "ICO"});
    }

private:
    /// The mask of a DIB becomes alpha.
    FileInfo InfoOf(const Variant& variant) const
    {
        return variant.isPng ? Info(variant.size, variant.bits, "PNG") : Info(variant.size, 32, "None");
    }
};

} // namespace

const Coder& IconCoder()
{
    static const Icon coder;
    return coder;
}

} // namespace tessaly::imaging
