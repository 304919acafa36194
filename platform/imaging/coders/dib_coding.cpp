#include "platform/imaging/coders/dib_coding.h"

#include "platform/imaging/coders/rows.h"

#include <cstring>

namespace tessaly::imaging {
namespace {

constexpr int kRowAlignment = 4;
constexpr int kShortOs2HeaderSize = 16;
constexpr std::uint32_t kTableEntryLimit = 65536;
constexpr std::uint32_t kSrgbSpace = 0x73524742;
constexpr QRgb kAlphaMask = 0xFF000000;

/// Escapes skip any area in a few bytes; a blank row usually takes two.
constexpr int kMostPixelsPerByte = 16384;

enum RleEscape { EndOfLine = 0, EndOfBitmap = 1, Delta = 2 };

bool HasBitFields(const DibHeader& header)
{
    return header.compression == DibCompression::BitFields ||
           header.compression == DibCompression::AlphaBitFields;
}

bool IsSupported(const DibHeader& header)
{
    const int bits = header.bitsPerPixel;
    switch (header.compression) {
    case DibCompression::None:
        return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case DibCompression::Rle8:
        return bits == 8;
    case DibCompression::Rle4:
        return bits == 4;
    case DibCompression::BitFields:
    case DibCompression::AlphaBitFields:
        return bits == 16 || bits == 32;
    }
    return false;
}

struct HeaderFields {
    DibHeader header;
    std::uint32_t colorsUsed = 0;
};

HeaderFields ReadFields(QByteArrayView dib)
{
    ByteReader in(dib);
    HeaderFields fields;
    DibHeader& header = fields.header;
    header.headerSize = header.tableOffset = in.U32();
    RequireIntact(IsDibHeaderSize(header.headerSize) && header.headerSize <= dib.size());
    const bool core = header.headerSize == kCoreHeaderSize;
    const qint64 width = core ? in.U16() : in.I32();
    const qint64 height = core ? in.U16() : in.I32();
    header.size = CheckedSize(width, std::abs(height));
    header.topDown = height < 0;
    header.bitsPerPixel = in.Skip(2).U16();
    if (header.headerSize >= kInfoHeaderSize) {
        header.compression = static_cast<DibCompression>(in.U32());
        header.imageBytes = in.U32();
        fields.colorsUsed = in.Skip(8).U32();
    }
    return fields;
}

/// The masks follow the 40-byte header, and are part of the longer ones.
void ReadMasks(ByteReader& in, DibHeader& header)
{
    const bool hasAlpha = header.compression == DibCompression::AlphaBitFields || header.headerSize >= 56;
    in.Seek(kInfoHeaderSize);
    for (int i = 0; i < (hasAlpha ? 4 : 3); ++i)
        header.masks[i] = in.U32();
    header.tableOffset = std::max(header.tableOffset, in.Position());
}

Palette ReadPalette(QByteArrayView table, const DibHeader& header)
{
    const qint64 count =
        std::min({header.tableEntries, qint64{table.size()} / header.EntrySize(), qint64{256}});
    Palette palette;
    for (const std::uint8_t* entry = Unsigned(table); palette.size() < count; entry += header.EntrySize())
        palette.append(qRgb(entry[2], entry[1], entry[0]));
    return palette;
}

int RowOf(const DibHeader& header, int line)
{
    return header.topDown ? line : header.size.height() - 1 - line;
}

/// One channel of a bit-field pixel.
class Field {
public:
    explicit Field(std::uint32_t mask) : m_shift(mask ? std::countr_zero(mask) : 0), m_top(mask >> m_shift) {}

    int Level(std::uint32_t pixel, int highest) const
    {
        return m_top ? static_cast<int>(((pixel >> m_shift & m_top) * highest + m_top / 2) / m_top) : 0;
    }

private:
    int m_shift;
    std::uint64_t m_top;
};

/// Rearranges, in place, a row that was copied from a file with other bit fields than ours.
void ApplyMasks(const DibHeader& header, std::uint8_t* row)
{
    const Field red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]), alpha(header.masks[3]);
    if (header.bitsPerPixel == 16) {
        for (std::uint16_t& pixel : std::span(reinterpret_cast<std::uint16_t*>(row), header.size.width()))
            pixel = red.Level(pixel, 31) << 10 | green.Level(pixel, 31) << 5 | blue.Level(pixel, 31);
    } else {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(row), header.size.width()))
            pixel = qRgba(red.Level(pixel, 255), green.Level(pixel, 255), blue.Level(pixel, 255),
                          alpha.Level(pixel, 255));
    }
}

Bitmap DecodeRows(ByteReader in, const DibHeader& header, const Progress& progress)
{
    RequireIntact(in.Remaining() >= header.ImageSize());
    Bitmap bitmap(header.size, header.bitsPerPixel);
    ForEachRow(bitmap, progress, [&](int line) {
        const int y = RowOf(header, line);
        UnpackRow(in.Bytes(header.Stride()), bitmap, y);
        if (HasBitFields(header))
            ApplyMasks(header, bitmap.MutableRow(y));
    });
    if (header.bitsPerPixel == 32)
        MakeOpaqueIfAlphaIsUnused(bitmap);
    return bitmap;
}

Bitmap DecodeRuns(ByteReader in, const DibHeader& header)
{
    CheckPlausible(header.size, in.Position() + in.Remaining(), kMostPixelsPerByte);
    Bitmap bitmap(header.size, header.bitsPerPixel);
    std::memset(bitmap.MutableRow(0), 0, bitmap.BytesPerLine() * bitmap.Height());
    const bool nibbles = header.bitsPerPixel == 4;
    qint64 x = 0;
    int line = 0;
    // Writers pad rows, so pixels beyond the edge are dropped.
    const auto put = [&](int count, auto byteOfPixel) {
        std::uint8_t* row = bitmap.MutableRow(RowOf(header, line));
        for (int i = 0; i < count && x + i < bitmap.Width(); ++i)
            row[x + i] = nibbles ? byteOfPixel(i) >> (i % 2 ? 0 : 4) & 0xF : byteOfPixel(i);
        x += count;
    };
    while (line < bitmap.Height() - 1 || (line == bitmap.Height() - 1 && x < bitmap.Width())) {
        const int count = in.U8();
        const int value = in.U8();
        if (count > 0) {
            put(count, [&](int) { return value; });
        } else if (value == EndOfLine) {
            x = 0;
            ++line;
        } else if (value == EndOfBitmap) {
            break;
        } else if (value == Delta) {
            x += in.U8();
            line += in.U8();
        } else {
            const std::uint8_t* bytes = Unsigned(in.Bytes(RowBytes(value, header.bitsPerPixel, 2)));
            put(value, [&](int i) { return bytes[nibbles ? i / 2 : i]; });
        }
    }
    return bitmap;
}

void WriteHeader(const DibHeader& header, ByteWriter& out)
{
    const qint64 end = out.Size() + header.headerSize;
    const auto [width, height] = header.size;
    out.U32(header.headerSize);
    if (header.headerSize == kCoreHeaderSize) {
        out.U16(width).U16(height).U16(1).U16(header.bitsPerPixel);
        return;
    }
    out.U32(width).U32(height).U16(1).U16(header.bitsPerPixel);
    out.U32(qToUnderlying(header.compression)).U32(header.ImageSize());
    out.U32(0).U32(0).U32(header.tableEntries).U32(0);
    if (HasBitFields(header)) {
        for (const std::uint32_t mask : header.masks)
            out.U32(mask);
        out.U32(kSrgbSpace);
    }
    out.Zeros(end - out.Size());
}

} // namespace

bool DibHeader::IsRunLengthCoded() const
{
    return compression == DibCompression::Rle8 || compression == DibCompression::Rle4;
}

bool DibHeader::IsOs2Version2() const
{
    return headerSize == kOs2HeaderSize || headerSize == kShortOs2HeaderSize;
}

qint64 DibHeader::Stride() const
{
    return RowBytes(size.width(), bitsPerPixel, kRowAlignment);
}

bool IsDibHeaderSize(qint64 size)
{
    constexpr std::array kSizes{
        kCoreHeaderSize, kShortOs2HeaderSize, kInfoHeaderSize, 52, 56, kOs2HeaderSize, kAlphaHeaderSize, 124};
    return std::ranges::find(kSizes, size) != kSizes.end();
}

DibHeader ReadDibDescription(QByteArrayView dib)
{
    return ReadFields(dib).header;
}

DibHeader ReadDibHeader(QByteArrayView dib)
{
    auto [header, colorsUsed] = ReadFields(dib);
    if (!IsSupported(header))
        throw Failure(Status::UnsupportedFormat);
    if (HasBitFields(header)) {
        ByteReader in(dib);
        ReadMasks(in, header);
    }
    if (colorsUsed == 0 && header.bitsPerPixel <= 8)
        header.tableEntries = 1 << header.bitsPerPixel;
    else if (colorsUsed < kTableEntryLimit)
        header.tableEntries = colorsUsed;
    return header;
}

Bitmap DecodeDib(QByteArrayView dib, const DibHeader& header, qint64 bitsOffset, const Progress& progress)
{
    ByteReader in(dib);
    const QByteArrayView table = in.Seek(header.tableOffset).Bytes(bitsOffset - header.tableOffset);
    Bitmap bitmap = header.IsRunLengthCoded() ? DecodeRuns(in, header) : DecodeRows(in, header, progress);
    if (const Palette palette = ReadPalette(table, header); bitmap.HasPalette() && !palette.isEmpty())
        bitmap.SetPalette(palette);
    return bitmap;
}

DibHeader DibHeaderFor(const Bitmap& bitmap, int headerSize)
{
    if (bitmap.IsNull())
        throw Failure(Status::NoBitmap);
    DibHeader header{.headerSize = headerSize, .size = bitmap.Size(), .tableOffset = headerSize};
    header.bitsPerPixel = PackedDepth(bitmap.BitsPerPixel());
    if (bitmap.HasPalette())
        header.tableEntries = 1 << header.bitsPerPixel;
    if (headerSize == kAlphaHeaderSize) {
        header.compression = DibCompression::BitFields;
        header.masks = {0xFF0000, 0xFF00, 0xFF, kAlphaMask};
    }
    return header;
}

void WriteDib(const Bitmap& bitmap, const DibHeader& header, ByteWriter& out, const Progress& progress)
{
    out.Reserve(header.TableEnd() + header.ImageSize());
    WriteHeader(header, out);
    const Palette palette = bitmap.GetPalette();
    for (qint64 i = 0; i < header.tableEntries; ++i) {
        const QRgb color = palette.value(i);
        out.U8(qBlue(color)).U8(qGreen(color)).U8(qRed(color)).Zeros(header.EntrySize() - 3);
    }
    ForEachRow(bitmap, progress,
               [&](int line) { out.Bytes(PackRow(bitmap, RowOf(header, line), kRowAlignment)); });
}

} // namespace tessaly::imaging
