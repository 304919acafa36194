#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr QByteArrayView kSignature("\xFFWPC");
constexpr int kHeaderSize = 16;
constexpr int kGraphicsFileType = 0x16;
constexpr int kFileTypeField = 9;
constexpr int kVersionField = 10;
constexpr int kUnitsPerInch = 1200;
constexpr int kDotsPerInch = 75;
constexpr int kUnitsPerDot = kUnitsPerInch / kDotsPerInch;
constexpr int kLongLength = 0xFF;
constexpr int kLongerLengthFlag = 0x8000;
constexpr int kRunFlag = 0x80;
constexpr int kLongestRun = 0x7F;
constexpr int kMostPixelsPerByte = 1 << 14;

enum Version1Record { Raster = 0x0B, ColorMap = 0x0E, Start = 0x0F, End = 0x10, PlacedRaster = 0x14 };
enum Version2Record { Palette2 = 0x0C, Raster2 = 0x0E };

qint64 ReadLength(ByteReader& in)
{
    const int byte = in.U8();
    if (byte != kLongLength)
        return byte;
    const qint64 word = in.U16();
    return word & kLongerLengthFlag ? (word & ~kLongerLengthFlag) << 16 | in.U16() : word;
}

void WriteRecord(Version1Record type, QByteArrayView data, ByteWriter& out)
{
    out.U8(type);
    if (data.size() < kLongLength)
        out.U8(data.size());
    else
        out.U8(kLongLength).U16(kLongerLengthFlag | data.size() >> 16).U16(data.size() & 0xFFFF);
    out.Bytes(data);
}

void WriteColorMap(const Palette& palette, ByteWriter& out)
{
    WriteRecord(ColorMap,
                ByteWriter().U16(0).U16(palette.size()).Bytes(RgbTriples(palette, palette.size())).Take(),
                out);
}

void WriteHeader(int version, ByteWriter& out)
{
    out.Bytes(kSignature).U32(kHeaderSize).U8(1).U8(kGraphicsFileType).U8(version).Zeros(5);
}

/// The first bitmap of a file, with the records that it needs.
struct Picture {
    QSize size;
    int bits = 0;
    QByteArrayView paletteRecord;
    QByteArrayView rasterRecord;
};

int DepthOfVersion2(int code)
{
    constexpr std::array kDepths{0, 1, 2, 4, 8, 0, 0, 0, 24};
    return code < std::ssize(kDepths) ? kDepths[code] : 0;
}

Picture FindPicture(QByteArrayView file)
{
    ByteReader in(file);
    const bool version2 = in.Seek(kVersionField).U8() == 2;
    in.Seek(in.Seek(kSignature.size()).U32());
    for (Picture picture; in.Remaining() > 0;) {
        const qint64 start = in.Position();
        const int type = in.Skip(version2).U8();
        if (version2)
            ReadLength(in); // the count of its extension records
        ByteReader data(in.Bytes(ReadLength(in)));
        const QByteArrayView record = file.sliced(start, in.Position() - start);

        if (version2 ? type == Palette2 : type == ColorMap) {
            picture.paletteRecord = record;
        } else if (version2 ? type == Raster2 : type == Raster || type == PlacedRaster) {
            const int width = data.Skip(type == PlacedRaster ? 10 : 0).U16();
            picture.size = CheckedSize(width, data.U16());
            picture.bits = version2 ? DepthOfVersion2(data.U8()) : data.U16();
            picture.rasterRecord = record;
            RequireIntact(Bitmap::IsValidDepth(picture.bits));
            return picture;
        }
    }
    throw Failure(Status::UnsupportedFormat); // a drawing, or PostScript
}

QByteArray RasterData(const Bitmap& bitmap, const Progress& progress)
{
    ByteWriter out;
    out.U16(bitmap.Width())
        .U16(bitmap.Height())
        .U16(bitmap.BitsPerPixel())
        .U16(kDotsPerInch)
        .U16(kDotsPerInch);
    ForEachRow(bitmap, progress, [&](int y) {
        ForEachRun(PackRow(bitmap, y), kLongestRun, [&](QByteArrayView bytes, bool isRun) {
            out.U8(bytes.size() | (isRun ? kRunFlag : 0)).Bytes(isRun ? bytes.first(1) : bytes);
        });
    });
    return out.Take();
}

class Wpg final : public SingleFormatCoder {
public:
    Wpg() : SingleFormatCoder(Format::Wpg, "WPG", {1, 4, 8}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override
    {
        return file.size() >= kHeaderSize && file.startsWith(kSignature) &&
               file[kFileTypeField] == kGraphicsFileType;
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Picture picture = FindPicture(file);
        return Info(picture.size, picture.bits, "RLE");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions&) const override
    {
        // Other records can hold PostScript, so the library never sees them.
        const Picture picture = FindPicture(file);
        CheckPlausible(picture.size, file.size(), kMostPixelsPerByte);
        ByteWriter excerpt;
        const int version = file[kVersionField] == 2 ? 2 : 1;
        WriteHeader(version, excerpt);
        if (version == 1 && picture.bits == 1 && picture.paletteRecord.isEmpty())
            WriteColorMap({qRgb(0, 0, 0), qRgb(255, 255, 255)}, excerpt);
        excerpt.Bytes(picture.paletteRecord).Bytes(picture.rasterRecord).Zeros(2);
        return DecodeWithMagick(excerpt.Written(), Info(picture.size, picture.bits, {}), {.coder = "WPG"});
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        constexpr QSize kLargestPage(0x7FFF, 0x7FFF);
        const QSize natural = bitmap.Size() * kUnitsPerDot;
        const QSize page = natural.scaled(natural.boundedTo(kLargestPage), Qt::KeepAspectRatio);

        ByteWriter out;
        WriteHeader(1, out);
        WriteRecord(Start, ByteWriter().U8(1).U8(0).U16(page.width()).U16(page.height()).Take(), out);
        WriteColorMap(bitmap.GetPalette(), out);
        WriteRecord(Raster, RasterData(bitmap, options.progress), out);
        WriteRecord(End, {}, out);
        return out.Take();
    }
};

} // namespace

const Coder& WpgCoder()
{
    static const Wpg coder;
    return coder;
}

} // namespace tessaly::imaging
