#pragma once

// Pixel rows and palettes as files hold them.

#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/library_support.h"

#include <QByteArray>

namespace tessaly::imaging {

/// The bytes of a row whose length is padded to a multiple of `alignment` bytes.
constexpr qint64 RowBytes(qint64 width, int bitsPerPixel, int alignment = 1)
{
    const int unit = alignment * 8;
    return (width * bitsPerPixel + unit - 1) / unit * alignment;
}

/// Throws for a size that no picture has.
QSize CheckedSize(qint64 width, qint64 height);

/// Calls `work(y)` from the top row down.
template <typename Work>
void ForEachRow(const Bitmap& bitmap, const Progress& progress, Work work)
{
    RowCounter counter(progress, bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y, counter.Advance())
        work(y);
}

/// A row in the usual arrangement of files: indexes packed from the highest bit, little-endian 5-5-5 words,
/// or blue, green, red and alpha bytes. Packing widens indexes of 2 or 3 bits to 4, and those of 5 to 7 to 8.
int PackedDepth(int bitsPerPixel);
QByteArray PackRow(const Bitmap& bitmap, int y, int alignment = 1);
void UnpackRow(QByteArrayView packed, Bitmap& bitmap, int y);

/// The red (0), green (1) or blue (2) bytes of a 24-bit row.
QByteArray ChannelOfRow(const Bitmap& bitmap, int y, int channel);

/// Red, green and blue of each of `count` entries, padded with black.
QByteArray RgbTriples(const Palette& palette, qsizetype count);
Palette FromRgbTriples(QByteArrayView triples);

/// All the reds, then the greens, then the blues.
QByteArray RgbPlanes(const Palette& palette);
Palette FromRgbPlanes(QByteArrayView planes);

/// Many writers of 32-bit files leave every fourth byte zero without meaning the picture to be invisible.
void MakeOpaqueIfAlphaIsUnused(Bitmap& bitmap);

/// Which value of a bit is black in a format that has no palette.
enum class Ink { Zero, One };

/// The darker of a 1-bit bitmap's two colours becomes black. The padding is white.
QByteArray PackMonochromeRow(const Bitmap& bitmap, int y, Ink ink);
Bitmap MonochromeBitmap(QSize size, Ink ink);

/// Splits a row into runs of one value and stretches of differing ones, none longer than `limit`, and calls
/// `emitPart(bytes, isRun)` for each.
template <typename Emit>
void ForEachRun(QByteArrayView row, qsizetype limit, Emit emitPart)
{
    constexpr qsizetype kShortestRun = 3;
    const auto runAt = [&](qsizetype start, qsizetype longest) {
        qsizetype length = 1;
        while (length < longest && start + length < row.size() && row[start + length] == row[start])
            ++length;
        return length;
    };
    for (qsizetype start = 0, length = 0; start < row.size(); start += length) {
        length = runAt(start, limit);
        const bool isRun = length >= kShortestRun;
        while (!isRun && length < limit && start + length < row.size() &&
               runAt(start + length, kShortestRun) < kShortestRun)
            ++length;
        emitPart(row.sliced(start, length), isRun);
    }
}

QByteArray ToPackBitsRuns(QByteArrayView row);

/// Throws unless the runs make up exactly `size` bytes.
QByteArray FromPackBitsRuns(ByteReader& in, qint64 size);

} // namespace tessaly::imaging
