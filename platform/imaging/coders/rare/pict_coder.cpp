#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kPreambleSize = 512;
constexpr int kVersionOffset = kPreambleSize + 10;
constexpr QByteArrayView kVersion1("\x11\x01");
constexpr QByteArrayView kVersion2("\x00\x11\x02\xFF", 4);
constexpr int kPixMapFlag = 0x8000;
constexpr int kLeastPackedRow = 8;
constexpr int kLongestRowWithByteCount = 250;
constexpr int kRectRegionSize = 10;
constexpr int kPackByComponent = 4;
constexpr int kResolution = 72 << 16;
constexpr int kMostPixelsPerByte = 1024;

enum Opcode {
    Nop = 0x00,
    Clip = 0x01,
    DefaultHighlight = 0x1E,
    BitsRect = 0x90,
    BitsRegion = 0x91,
    PackBitsRect = 0x98,
    PackBitsRegion = 0x99,
    DirectBitsRect = 0x9A,
    ShortComment = 0xA0,
    LongComment = 0xA1,
    EndPicture = 0xFF,
    PictureHeader = 0x0C00,
};

QSize ReadRectSize(ByteReader& in)
{
    const int top = in.I16();
    const int left = in.I16();
    const int bottom = in.I16();
    const int right = in.I16();
    return {right - left, bottom - top};
}

void WriteRect(QSize size, ByteWriter& out)
{
    out.I16(0).I16(0).I16(size.height()).I16(size.width());
}

struct Opening {
    QSize size;
    int opcode = Nop; ///< the first that may paint
    ByteReader in;    ///< at that opcode's data
};

/// The size is that of the clip, which is in the pixels of the picture where the frame is not.
Opening ReadOpening(QByteArrayView file)
{
    ByteReader in(file, std::endian::big);
    QSize size = ReadRectSize(in.Seek(kPreambleSize + 2));
    const bool version2 = in.Rest().startsWith(kVersion2);
    in.Skip((version2 ? kVersion2 : kVersion1).size());
    for (;;) {
        switch (const int opcode = version2 ? in.Skip(in.Position() % 2).U16() : in.U8()) {
        case Nop:
        case DefaultHighlight:
            break;
        case PictureHeader:
            in.Skip(24);
            break;
        case ShortComment:
            in.Skip(2);
            break;
        case LongComment:
            in.Skip(in.Skip(2).U16());
            break;
        case Clip:
            if (ByteReader region(in.Bytes(in.U16() - 2), std::endian::big);
                region.Remaining() == kRectRegionSize - 2 && region.Rest()[0] >= 0 && region.Rest()[2] >= 0)
                size = ReadRectSize(region);
            break;
        default:
            return {CheckedSize(size.width(), size.height()), opcode, in};
        }
    }
}

/// A picture that starts with indexed pixels has their depth; any other is drawn in true colour.
int DepthOf(Opening opening)
{
    constexpr std::array kIndexedOpcodes{BitsRect, BitsRegion, PackBitsRect, PackBitsRegion};
    if (std::ranges::count(kIndexedOpcodes, opening.opcode) == 0)
        return 24;
    const int bits = opening.in.U16() & kPixMapFlag ? opening.in.Skip(26).U16() : 1;
    RequireIntact(bits == 1 || bits == 2 || bits == 4 || bits == 8);
    return bits;
}

Palette ReadColorTable(ByteReader& in)
{
    constexpr int kInOrderFlag = 0x8000;
    const bool inOrder = in.Skip(4).U16() & kInOrderFlag;
    Palette palette(256);
    for (int i = 0, last = in.U16(); i <= last; ++i) {
        const int index = in.U16();
        const std::uint8_t* levels = Unsigned(in.Bytes(6));
        palette[(inOrder ? i : index) % palette.size()] = qRgb(levels[0], levels[2], levels[4]);
    }
    return palette;
}

void Interleave(QByteArrayView channels, Bitmap& bitmap, int y)
{
    std::uint8_t* pixel = bitmap.MutableRow(y);
    const qsizetype width = bitmap.Width();
    for (qsizetype x = 0; x < width; ++x) {
        for (int channel = 0; channel < 3; ++channel)
            *pixel++ = channels[channel * width + x];
    }
}

/// Nothing unless the picture is one pixel map of the kinds that we write. Magick++ misreads those at some
/// widths, having its own idea of when a row's length takes two bytes.
std::optional<Bitmap> DecodeSinglePixMap(Opening opening, const Progress& progress)
try {
    ByteReader& in = opening.in;
    const bool direct = opening.opcode == DirectBitsRect;
    if (!direct && opening.opcode != PackBitsRect)
        return std::nullopt;
    const int depth = DepthOf(opening);
    const int stride = in.Skip(direct ? 4 : 0).U16() - kPixMapFlag;
    const QSize size = ReadRectSize(in);
    const int packing = in.Skip(2).U16();
    const int channels = in.Skip(16).U16();
    if (stride < kLeastPackedRow || size != opening.size ||
        (direct && (packing != kPackByComponent || channels != 3)))
        return std::nullopt;

    Bitmap bitmap(size, depth);
    in.Skip(14);
    if (!direct)
        bitmap.SetPalette(ReadColorTable(in));
    in.Skip(18); // source, destination and mode
    ForEachRow(bitmap, progress, [&](int y) {
        ByteReader runs(in.Bytes(stride > kLongestRowWithByteCount ? in.U16() : in.U8()));
        if (direct)
            Interleave(FromPackBitsRuns(runs, 3 * size.width()), bitmap, y);
        else
            UnpackRow(FromPackBitsRuns(runs, stride), bitmap, y);
    });
    return in.Skip(in.Position() % 2).U16() == EndPicture ? std::optional(bitmap) : std::nullopt;
} catch (const Failure&) {
    return std::nullopt;
}

void WritePixMap(const Bitmap& bitmap, qint64 stride, ByteWriter& out)
{
    constexpr int kDirectPixels = 16;
    const bool direct = !bitmap.HasPalette();
    if (stride >= kPixMapFlag)
        throw Failure(Status::UnsupportedFormat);
    if (direct)
        out.U16(DirectBitsRect).U32(0xFF);
    else
        out.U16(PackBitsRect);
    out.U16(kPixMapFlag | stride);
    WriteRect(bitmap.Size(), out);
    out.U16(0).U16(direct ? kPackByComponent : 0).U32(0).U32(kResolution).U32(kResolution);
    if (direct) {
        out.U16(kDirectPixels).U16(32).U16(3).U16(8).Zeros(12);
        return;
    }
    const Palette palette = bitmap.GetPalette();
    out.U16(0).U16(bitmap.BitsPerPixel()).U16(1).U16(bitmap.BitsPerPixel()).Zeros(12);
    out.U32(0).U16(0).U16(palette.size() - 1);
    for (int i = 0; i < palette.size(); ++i)
        out.U16(i).U16(qRed(palette[i]) * 257).U16(qGreen(palette[i]) * 257).U16(qBlue(palette[i]) * 257);
}

void WriteRow(const Bitmap& bitmap, int y, qint64 stride, ByteWriter& out)
{
    const QByteArray row = bitmap.HasPalette() ? PackRow(bitmap, y).leftJustified(stride, '\0')
                                               : ChannelOfRow(bitmap, y, 0) + ChannelOfRow(bitmap, y, 1) +
                                                     ChannelOfRow(bitmap, y, 2);
    const QByteArray packed = ToPackBitsRuns(row);
    if (stride > kLongestRowWithByteCount)
        out.U16(packed.size());
    else
        out.U8(packed.size());
    out.Bytes(packed);
}

class Pict final : public SingleFormatCoder {
public:
    Pict() : SingleFormatCoder(Format::Pict, "PCT", {1, 4, 8, 24}) {}

    bool Recognizes(QByteArrayView file) const override
    {
        if (file.size() < kVersionOffset)
            return false;
        ByteReader in(file, std::endian::big);
        const qint64 statedSize = in.Seek(kPreambleSize).U16();
        // The two bytes of the first version are too few to go by, but its pictures state their size.
        return !ReadRectSize(in).isEmpty() &&
               (in.Rest().startsWith(kVersion2) ||
                (in.Rest().startsWith(kVersion1) && statedSize == (file.size() - kPreambleSize) % 0x10000));
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Opening opening = ReadOpening(file);
        return Info(opening.size, DepthOf(opening), "RLE");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const FileInfo info = ReadInfo(file);
        CheckPlausible(info.size, file.size(), kMostPixelsPerByte);
        if (const std::optional<Bitmap> bitmap = DecodeSinglePixMap(ReadOpening(file), options.progress))
            return *bitmap;
        return DecodeWithMagick(file, info, {.coder = "PICT"});
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        constexpr int kExtendedHeader = -2;
        const qint64 stride = std::max<qint64>(
            kLeastPackedRow, RowBytes(bitmap.Width(), bitmap.HasPalette() ? bitmap.BitsPerPixel() : 32, 2));
        ByteWriter out(std::endian::big);
        out.Zeros(kPreambleSize).U16(0);
        WriteRect(bitmap.Size(), out);
        out.Bytes(kVersion2).U16(PictureHeader).I16(kExtendedHeader).U16(0).U32(kResolution).U32(kResolution);
        WriteRect(bitmap.Size(), out);
        out.U32(0).U16(Clip).U16(kRectRegionSize);
        WriteRect(bitmap.Size(), out);

        WritePixMap(bitmap, stride, out);
        WriteRect(bitmap.Size(), out); // source
        WriteRect(bitmap.Size(), out); // destination
        out.U16(0);                    // copied as it is
        ForEachRow(bitmap, options.progress, [&](int y) { WriteRow(bitmap, y, stride, out); });
        return out.PadToEven().U16(EndPicture).Take();
    }
};

} // namespace

const Coder& PictCoder()
{
    static const Pict coder;
    return coder;
}

} // namespace tessaly::imaging
