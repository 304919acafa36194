#pragma once

// The packed device-independent bitmap: a 40-byte info header or a 12-byte core header, the colour table,
// then the pixel rows.

#include "platform/imaging/bitmap.h"

#include <QByteArray>

namespace tessaly::imaging {

/// What a 40-byte or 12-byte header says of the bitmap, however its pixels are coded.
struct DibFormat {
    QSize size;
    int bitsPerPixel = 0;
};

/// Nothing for a header of another size, or one too short for its block.
std::optional<DibFormat> ReadDibFormat(QByteArrayView block);

struct DibLayout {
    QSize size;
    int bitsPerPixel = 0;
    qint64 bitsOffset = 0; ///< header and colour table
    qint64 imageSize = 0;  ///< the pixel rows, or the runs as the header counts them
};

/// Nothing unless the header is one of the two and the block really holds the table and pixels it describes.
std::optional<DibLayout> ReadDibLayout(QByteArrayView block);

/// Both throw Failure. Depths that a DIB lacks are widened to 4 or 8 bits.
Bitmap FromPackedDib(QByteArrayView block);
QByteArray ToPackedDib(const Bitmap& bitmap);

} // namespace tessaly::imaging
