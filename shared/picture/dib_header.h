#pragma once

// What the header of a packed device-independent bitmap says. The header has 40 or 12 bytes; the colour
// table and then the pixel rows follow it. Each reader answers nothing (an empty size, 0, null) unless the
// block holds the whole bitmap that its header describes, so that no caller reads or writes beyond it.

#include <QByteArray>
#include <QSize>

namespace tessaly {

QSize DibSize(QByteArrayView dib);
int DibBitCount(QByteArrayView dib);
/// Where the pixel rows start, after the header and its colour table.
const char* DibBits(QByteArrayView dib);
char* DibBits(QByteArray& dib);
/// The bytes of the pixel rows, each padded to 32 bits.
qint64 DibImageSize(QByteArrayView dib);

} // namespace tessaly
