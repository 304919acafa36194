#include "platform/imaging/coders/rows.h"

#include <cstring>

namespace tessaly::imaging {
namespace {

// 16-bit and 32-bit rows are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little);

void SwapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, int width)
{
    for (int x = 0; x < width; ++x, from += 3, to += 3) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
    }
}

bool SharesBytes(int bits)
{
    return bits == 2 || bits == 4;
}

int ShiftOf(qint64 x, int bits)
{
    return 8 - bits - static_cast<int>(x * bits % 8);
}

} // namespace

QSize CheckedSize(qint64 width, qint64 height)
{
    RequireIntact(width > 0 && height > 0);
    if (width > Bitmap::kMaxPixels / height)
        throw Failure(Status::NoMemory);
    return {static_cast<int>(width), static_cast<int>(height)};
}

int PackedDepth(int bitsPerPixel)
{
    if (bitsPerPixel == 1 || bitsPerPixel >= 8)
        return bitsPerPixel;
    return bitsPerPixel <= 4 ? 4 : 8;
}

QByteArray PackRow(const Bitmap& bitmap, int y, int alignment)
{
    const int bits = PackedDepth(bitmap.BitsPerPixel());
    const int width = bitmap.Width();
    QByteArray packed(RowBytes(width, bits, alignment), '\0');
    auto* to = reinterpret_cast<std::uint8_t*>(packed.data());
    const std::uint8_t* from = bitmap.Row(y);
    if (bits == 24) {
        SwapRedAndBlue(from, to, width);
    } else if (SharesBytes(bits)) {
        for (qint64 x = 0; x < width; ++x)
            to[x * bits / 8] |= from[x] << ShiftOf(x, bits);
    } else {
        std::memcpy(to, from, RowBytes(width, bits));
        if (bits == 1 && width % 8 != 0)
            to[width / 8] &= 0xFF00 >> width % 8;
    }
    return packed;
}

void UnpackRow(QByteArrayView packed, Bitmap& bitmap, int y)
{
    const int bits = bitmap.BitsPerPixel();
    const int width = bitmap.Width();
    RequireIntact(packed.size() >= RowBytes(width, bits));
    const std::uint8_t* from = Unsigned(packed);
    std::uint8_t* to = bitmap.MutableRow(y);
    if (bits == 24) {
        SwapRedAndBlue(from, to, width);
    } else if (SharesBytes(bits)) {
        for (qint64 x = 0; x < width; ++x)
            to[x] = from[x * bits / 8] >> ShiftOf(x, bits) & ((1 << bits) - 1);
    } else {
        std::memcpy(to, from, RowBytes(width, bits));
    }
}

QByteArray ChannelOfRow(const Bitmap& bitmap, int y, int channel)
{
    QByteArray levels(bitmap.Width(), Qt::Uninitialized);
    const std::uint8_t* pixel = bitmap.Row(y);
    for (char& level : levels) {
        level = static_cast<char>(pixel[channel]);
        pixel += 3;
    }
    return levels;
}

QByteArray RgbTriples(const Palette& palette, qsizetype count)
{
    ByteWriter out;
    for (qsizetype i = 0; i < count; ++i)
        out.U8(qRed(palette.value(i))).U8(qGreen(palette.value(i))).U8(qBlue(palette.value(i)));
    return out.Take();
}

Palette FromRgbTriples(QByteArrayView triples)
{
    Palette palette;
    for (const std::uint8_t* rgb = Unsigned(triples); palette.size() < triples.size() / 3; rgb += 3)
        palette.append(qRgb(rgb[0], rgb[1], rgb[2]));
    return palette;
}

QByteArray RgbPlanes(const Palette& palette)
{
    ByteWriter out;
    for (const auto level : std::array<int (*)(QRgb), 3>{qRed, qGreen, qBlue}) {
        for (const QRgb color : palette)
            out.U8(level(color));
    }
    return out.Take();
}

Palette FromRgbPlanes(QByteArrayView planes)
{
    const qsizetype count = planes.size() / 3;
    const std::uint8_t* levels = Unsigned(planes);
    Palette palette;
    for (qsizetype i = 0; i < std::min<qsizetype>(count, 256); ++i)
        palette.append(qRgb(levels[i], levels[count + i], levels[2 * count + i]));
    return palette;
}

void MakeOpaqueIfAlphaIsUnused(Bitmap& bitmap)
{
    const std::span pixels(reinterpret_cast<QRgb*>(bitmap.MutableRow(0)),
                           qint64{bitmap.Width()} * bitmap.Height());
    if (std::ranges::any_of(pixels, [](QRgb pixel) { return qAlpha(pixel) != 0; }))
        return;
    for (QRgb& pixel : pixels)
        pixel |= qRgb(0, 0, 0);
}

QByteArray PackMonochromeRow(const Bitmap& bitmap, int y, Ink ink)
{
    const Palette palette = bitmap.GetPalette();
    const int gray0 = qGray(palette[0]);
    const int gray1 = qGray(palette[1]);
    const auto isBlack = [](int gray, int other) { return gray == other ? gray < 128 : gray < other; };
    const int blackWhereClear = isBlack(gray0, gray1) ? 0xFF : 0;
    const int blackWhereSet = isBlack(gray1, gray0) ? 0xFF : 0;

    QByteArray row = PackRow(bitmap, y);
    qint64 pixelsLeft = bitmap.Width();
    for (char& byte : row) {
        const int used = 0xFF00 >> std::min<qint64>(pixelsLeft, 8);
        const int black = ((byte & blackWhereSet) | (~byte & blackWhereClear)) & used;
        byte = static_cast<char>(ink == Ink::One ? black : ~black);
        pixelsLeft -= 8;
    }
    return row;
}

Bitmap MonochromeBitmap(QSize size, Ink ink)
{
    Bitmap bitmap(size, 1);
    if (ink == Ink::One)
        bitmap.SetPalette({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    return bitmap;
}

QByteArray ToPackBitsRuns(QByteArrayView row)
{
    ByteWriter out;
    ForEachRun(row, 128, [&](QByteArrayView bytes, bool isRun) {
        if (isRun)
            out.U8(257 - bytes.size()).Bytes(bytes.first(1));
        else
            out.U8(bytes.size() - 1).Bytes(bytes);
    });
    return out.Take();
}

QByteArray FromPackBitsRuns(ByteReader& in, qint64 size)
{
    constexpr int kNoOperation = 0x80;
    QByteArray row;
    while (row.size() < size) {
        const int code = in.U8();
        if (code < kNoOperation)
            row.append(in.Bytes(code + 1));
        else if (code > kNoOperation)
            row.append(257 - code, in.Bytes(1).front());
    }
    RequireIntact(row.size() == size);
    return row;
}

} // namespace tessaly::imaging
