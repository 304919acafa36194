#pragma once

// Pixel rows as files hold them.

#include "platform/imaging/bitmap.h"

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

/// For formats in which a few bytes can describe any area: throws when a huge picture is claimed by far fewer
/// bytes than even a blank one takes, so that it is never allocated.
void RequirePlausible(QSize size, qint64 codedBytes);

/// A row in the usual arrangement of files: indexes packed from the highest bit, little-endian 5-5-5 words,
/// or blue, green, red and alpha bytes. Packing widens indexes of 2 or 3 bits to 4, and those of 5 to 7 to 8.
int PackedDepth(int bitsPerPixel);
QByteArray PackRow(const Bitmap& bitmap, int y, int alignment = 1);
void UnpackRow(QByteArrayView packed, Bitmap& bitmap, int y);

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

QByteArray PackBits(QByteArrayView row);

} // namespace tessaly::imaging
