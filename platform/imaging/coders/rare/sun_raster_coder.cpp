#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr QByteArrayView kSignature("\x59\xA6\x6A\x95");
constexpr int kRowAlignment = 2;
constexpr char kRunMarker = '\x80';
constexpr int kMostPixelsPerByte = 8 * 256 / 3 + 1;

enum class Type : std::uint32_t { Old = 0, Standard = 1, RunLength = 2, Rgb = 3 };
enum class MapType : std::uint32_t { None = 0, Rgb = 1 };

struct Header {
    QSize size;
    int bits;
    Type type;
    Palette palette;
};

Header ReadHeader(ByteReader& in)
{
    const qint64 width = in.Seek(kSignature.size()).U32();
    const qint64 height = in.U32();
    const int bits = in.I32();
    const auto type = static_cast<Type>(in.Skip(4).U32());
    const auto mapType = static_cast<MapType>(in.U32());
    const QByteArrayView map = in.Bytes(in.U32());
    if (type > Type::Rgb || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        throw Failure(Status::UnsupportedFormat);
    return {CheckedSize(width, height), bits, type, mapType == MapType::Rgb ? FromRgbPlanes(map) : Palette()};
}

/// Runs cross the ends of rows.
QByteArray ExpandRuns(ByteReader& in, qint64 size)
{
    QByteArray bytes;
    while (bytes.size() < size) {
        const char value = in.Bytes(1).front();
        const int repeats = value == kRunMarker ? in.U8() : 0;
        bytes.append(repeats + 1, repeats > 0 ? in.Bytes(1).front() : value);
    }
    return bytes;
}

/// Files hold the fourth byte of a pixel first, then the colours in the order of the type.
void Rearrange(const Header& header, Bitmap& bitmap, int y)
{
    std::uint8_t* pixel = bitmap.MutableRow(y);
    for (int x = 0; x < bitmap.Width(); ++x, pixel += header.bits / 8) {
        if (header.bits == 32)
            std::rotate(pixel, pixel + 1, pixel + 4);
        if (header.type == Type::Rgb)
            std::swap(pixel[0], pixel[2]);
    }
}

/// Magick++ neither reads nor writes 4-bit files, so this coder is wholly ours.
class SunRaster final : public SingleFormatCoder {
public:
    SunRaster() : SingleFormatCoder(Format::SunRaster, "RAS", {1, 4, 8, 24, 32}) {}

    bool Recognizes(QByteArrayView file) const override { return file.startsWith(kSignature); }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        ByteReader in(file, std::endian::big);
        const Header header = ReadHeader(in);
        return Info(header.size, header.bits, header.type == Type::RunLength ? "RLE" : "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        ByteReader in(file, std::endian::big);
        const Header header = ReadHeader(in);
        CheckPlausible(header.size, file.size(), kMostPixelsPerByte);
        const qint64 stride = RowBytes(header.size.width(), header.bits, kRowAlignment);
        const qint64 imageSize = stride * header.size.height();
        const QByteArray expanded = header.type == Type::RunLength ? ExpandRuns(in, imageSize) : QByteArray();
        ByteReader rows(expanded.isEmpty() ? in.Bytes(imageSize) : QByteArrayView(expanded));

        Bitmap bitmap =
            header.bits == 1 ? MonochromeBitmap(header.size, Ink::One) : Bitmap(header.size, header.bits);
        if (bitmap.HasPalette() && !header.palette.isEmpty())
            bitmap.SetPalette(header.palette);
        ForEachRow(bitmap, options.progress, [&](int y) {
            UnpackRow(rows.Bytes(stride), bitmap, y);
            if (!bitmap.HasPalette())
                Rearrange(header, bitmap, y);
        });
        if (header.bits == 32)
            MakeOpaqueIfAlphaIsUnused(bitmap);
        return bitmap;
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const int bits = bitmap.BitsPerPixel();
        const qint64 stride = RowBytes(bitmap.Width(), bits, kRowAlignment);
        const QByteArray map = bits == 1 ? QByteArray() : RgbPlanes(bitmap.GetPalette());
        ByteWriter out(std::endian::big);
        out.Bytes(kSignature)
            .U32(bitmap.Width())
            .U32(bitmap.Height())
            .U32(bits)
            .U32(stride * bitmap.Height());
        out.U32(qToUnderlying(Type::Standard))
            .U32(qToUnderlying(map.isEmpty() ? MapType::None : MapType::Rgb));
        out.U32(map.size()).Bytes(map);
        ForEachRow(bitmap, options.progress, [&](int y) {
            QByteArray row = bits == 1 ? PackMonochromeRow(bitmap, y, Ink::One) : PackRow(bitmap, y);
            for (char* pixel = row.begin(); bits == 32 && pixel != row.end(); pixel += 4)
                std::rotate(pixel, pixel + 3, pixel + 4);
            out.Bytes(row).PadToEven();
        });
        return out.Take();
    }
};

} // namespace

const Coder& SunRasterCoder()
{
    static const SunRaster coder;
    return coder;
}

} // namespace tessaly::imaging
