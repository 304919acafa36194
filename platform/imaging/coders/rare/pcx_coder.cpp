#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kManufacturer = 0x0A;
constexpr int kVersion = 5;
constexpr int kEncodingField = 2;
constexpr int kDepthField = 3;
constexpr int kPaletteField = 16;
constexpr int kPlanesField = 65;
constexpr int kStrideField = 66;
constexpr int kDotsPerInch = 72;
constexpr int kPaletteMarker = 0x0C;
constexpr int kRunFlag = 0xC0;
constexpr int kLongestRun = 63;
constexpr int kMostPixelsPerByte = 8 * kLongestRun / 2;

/// Zero for an arrangement that the format doesn't have.
int DepthOf(QByteArrayView header)
{
    const int bits = Unsigned(header)[kDepthField];
    const int planes = Unsigned(header)[kPlanesField];
    const bool known = bits == 1   ? planes <= 4
                       : bits == 8 ? planes == 1 || planes == 3 || planes == 4
                                   : (bits == 2 || bits == 4) && planes == 1;
    return known ? bits * planes : 0;
}

/// 4-bit rows are stored as four planes of one bit, 24-bit rows as three of eight.
QByteArray PlaneOf(const Bitmap& bitmap, int y, int plane, qint64 stride)
{
    if (bitmap.BitsPerPixel() == 1 || bitmap.BitsPerPixel() == 8)
        return PackRow(bitmap, y, 2);
    if (bitmap.BitsPerPixel() == 24)
        return ChannelOfRow(bitmap, y, plane).leftJustified(stride, '\0');
    QByteArray bits(stride, '\0');
    const std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x)
        bits[x / 8] |= (row[x] >> plane & 1) << (7 - x % 8);
    return bits;
}

void WriteRuns(QByteArrayView plane, ByteWriter& out)
{
    ForEachRun(plane, kLongestRun, [&](QByteArrayView bytes, bool isRun) {
        for (const std::uint8_t value : isRun ? bytes.first(1) : bytes) {
            if (isRun || value >= kRunFlag)
                out.U8(kRunFlag | (isRun ? bytes.size() : 1));
            out.U8(value);
        }
    });
}

/// Magick++ ignores the two colours of such a file, and swaps black and white.
Bitmap DecodeOneBit(QByteArrayView file, QSize size, const Progress& progress)
{
    Bitmap bitmap = MonochromeBitmap(size, Ink::Zero);
    ByteReader in(file);
    if (const Palette palette = FromRgbTriples(in.Seek(kPaletteField).Bytes(6)); palette[0] != palette[1])
        bitmap.SetPalette(palette);
    const int stride = in.Seek(kStrideField).U16();
    in.Seek(kHeaderSize);
    QByteArray pending; // runs may cross the ends of rows
    ForEachRow(bitmap, progress, [&](int y) {
        while (pending.size() < stride) {
            const int code = in.U8();
            const bool isRun = file[kEncodingField] && code >= kRunFlag;
            pending.append(isRun ? code - kRunFlag : 1, static_cast<char>(isRun ? in.U8() : code));
        }
        UnpackRow(QByteArrayView(pending).first(stride), bitmap, y);
        pending.remove(0, stride);
    });
    return bitmap;
}

class Pcx final : public SingleFormatCoder {
public:
    Pcx() : SingleFormatCoder(Format::Pcx, "PCX", {1, 4, 8, 24}) {}

    bool Recognizes(QByteArrayView file) const override
    {
        const std::uint8_t* header = Unsigned(file);
        return file.size() >= kHeaderSize && header[0] == kManufacturer && header[1] <= kVersion &&
               header[kEncodingField] <= 1 && DepthOf(file) != 0;
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        ByteReader in(file);
        const int left = in.Seek(4).U16();
        const int top = in.U16();
        const int right = in.U16();
        const int bottom = in.U16();
        return Info(CheckedSize(right - left + 1, bottom - top + 1), DepthOf(file),
                    file[kEncodingField] ? "RLE" : "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const FileInfo info = ReadInfo(file);
        CheckPlausible(info.size, file.size(), kMostPixelsPerByte);
        if (info.bitsPerPixel == 1)
            return DecodeOneBit(file, info.size, options.progress);
        return DecodeWithMagick(file, info, {.coder = "PCX"});
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const int depth = bitmap.BitsPerPixel();
        const int planeBits = depth < 8 ? 1 : 8;
        const int planes = depth / planeBits;
        const qint64 stride = RowBytes(bitmap.Width(), planeBits, 2);

        ByteWriter out;
        out.U8(kManufacturer).U8(kVersion).U8(1).U8(planeBits);
        out.U16(0)
            .U16(0)
            .U16(bitmap.Width() - 1)
            .U16(bitmap.Height() - 1)
            .U16(kDotsPerInch)
            .U16(kDotsPerInch);
        out.Bytes(RgbTriples(depth < 8 ? bitmap.GetPalette() : Palette(), 16));
        out.U8(0).U8(planes).U16(stride).U16(1);
        out.Zeros(kHeaderSize - out.Size());
        ForEachRow(bitmap, options.progress, [&](int y) {
            for (int plane = 0; plane < planes; ++plane)
                WriteRuns(PlaneOf(bitmap, y, plane, stride), out);
        });
        if (depth == 8)
            out.U8(kPaletteMarker).Bytes(RgbTriples(bitmap.GetPalette(), 256));
        return out.Take();
    }
};

} // namespace

const Coder& PcxCoder()
{
    static const Pcx coder;
    return coder;
}

} // namespace tessaly::imaging
