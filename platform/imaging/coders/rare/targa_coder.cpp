#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kHeaderSize = 18;
constexpr int kRunLengthFlag = 8;
constexpr int kLongestRun = 128;
constexpr int kAlphaBitsMask = 0x0F;
constexpr int kTopDownFlag = 0x20;
constexpr int kInterleavingMask = 0xC0;

enum ImageType { Mapped = 1, TrueColor = 2, Gray = 3 };

bool IsColorDepth(int bits)
{
    return bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

struct Header {
    explicit Header(ByteReader in)
        : idLength(in.U8()), hasMap(in.U8()), type(in.U8()), mapLength(in.Skip(2).U16()), mapBits(in.U8()),
          width(in.Skip(4).U16()), height(in.U16()), bits(in.U8()), descriptor(in.U8())
    {
    }

    bool IsRunLengthCoded() const { return type & kRunLengthFlag; }

    bool IsConsistent() const
    {
        const int kind = type & ~kRunLengthFlag;
        const bool mapFits =
            hasMap == 1 ? mapLength > 0 && IsColorDepth(mapBits) : hasMap == 0 && kind != Mapped;
        const bool depthFits =
            kind == TrueColor ? IsColorDepth(bits) : (kind == Mapped || kind == Gray) && bits == 8;
        return mapFits && depthFits && width > 0 && height > 0 && (descriptor & kInterleavingMask) == 0 &&
               (descriptor & kAlphaBitsMask) <= 8;
    }

    qint64 LeastFileSize() const
    {
        const qint64 pixels = qint64{width} * height;
        const qint64 pixelSize = RowBytes(1, bits);
        return kHeaderSize + idLength + hasMap * mapLength * RowBytes(1, mapBits) +
               (IsRunLengthCoded() ? pixels / kLongestRun * (1 + pixelSize) : pixels * pixelSize);
    }

    int idLength, hasMap, type, mapLength, mapBits, width, height, bits, descriptor;
};

class Targa final : public SingleFormatCoder {
public:
    Targa() : SingleFormatCoder(Format::Targa, "TGA", {8, 16, 24, 32}) {}

    bool Recognizes(QByteArrayView file) const override
    {
        return file.size() > kHeaderSize && Header(ByteReader(file)).IsConsistent();
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Header header{ByteReader(file)};
        return Info(CheckedSize(header.width, header.height), header.bits == 15 ? 16 : header.bits,
                    header.IsRunLengthCoded() ? "RLE" : "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions&) const override
    {
        RequireIntact(file.size() >= Header(ByteReader(file)).LeastFileSize());
        Bitmap bitmap = DecodeWithMagick(file, ReadInfo(file), {.coder = "TGA", .applyOrientation = true});
        if (bitmap.BitsPerPixel() == 32)
            MakeOpaqueIfAlphaIsUnused(bitmap);
        return bitmap;
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const Palette palette = bitmap.GetPalette();
        const bool mapped = bitmap.HasPalette();
        ByteWriter out;
        out.U8(0).U8(mapped).U8(mapped ? Mapped : TrueColor).U16(0).U16(palette.size()).U8(mapped ? 24 : 0);
        out.U16(0).U16(0).U16(bitmap.Width()).U16(bitmap.Height()).U8(bitmap.BitsPerPixel());
        out.U8(kTopDownFlag | (bitmap.BitsPerPixel() == 32 ? 8 : 0));
        for (const QRgb color : palette)
            out.U8(qBlue(color)).U8(qGreen(color)).U8(qRed(color));
        ForEachRow(bitmap, options.progress, [&](int y) { out.Bytes(PackRow(bitmap, y)); });
        return out.Take();
    }
};

} // namespace

const Coder& TargaCoder()
{
    static const Targa coder;
    return coder;
}

} // namespace tessaly::imaging
