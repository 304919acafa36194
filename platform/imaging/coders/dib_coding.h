#pragma once

// What packed DIBs, BMP files and metafiles have in common. Everything throws Failure.

#include "platform/imaging/bitmap.h"
#include "platform/imaging/coders/bytes.h"

#include <array>

namespace tessaly::imaging {

inline constexpr int kCoreHeaderSize = 12;
inline constexpr int kInfoHeaderSize = 40;
inline constexpr int kOs2HeaderSize = 64;
inline constexpr int kAlphaHeaderSize = 108;

enum class DibCompression : std::uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

struct DibHeader {
    qint64 headerSize = 0;
    QSize size;
    bool topDown = false;
    int bitsPerPixel = 0;
    DibCompression compression = DibCompression::None;
    std::array<std::uint32_t, 4> masks{}; ///< red, green, blue and alpha, with bit fields
    qint64 tableOffset = 0;
    qint64 tableEntries = 0;
    qint64 imageBytes = 0; ///< what a header of 40 bytes or more gives as the size of the pixel data, or 0

    bool IsRunLengthCoded() const;
    bool IsOs2Version2() const;
    int EntrySize() const { return headerSize == kCoreHeaderSize ? 3 : 4; }
    qint64 TableEnd() const { return tableOffset + tableEntries * EntrySize(); }
    qint64 Stride() const;
    qint64 ImageSize() const { return Stride() * size.height(); }
};

bool IsDibHeaderSize(qint64 size);
/// What the header says of the bitmap, whether or not its pixels are coded in a way that can be read.
DibHeader ReadDibDescription(QByteArrayView dib);
/// The description of a bitmap that can be read, with its masks and the size of its colour table.
DibHeader ReadDibHeader(QByteArrayView dib);

/// `dib` starts with the header. The colour table ends where the pixels start, should that be earlier.
Bitmap DecodeDib(QByteArrayView dib, const DibHeader& header, qint64 bitsOffset,
                 const Progress& progress = {});

/// The header that WriteDib gives a bitmap.
DibHeader DibHeaderFor(const Bitmap& bitmap, int headerSize);
void WriteDib(const Bitmap& bitmap, const DibHeader& header, ByteWriter& out, const Progress& progress = {});

} // namespace tessaly::imaging
