#pragma once

// What the header of a packed device-independent bitmap says. The header has 40 or 12 bytes; the colour
// table and then the pixels follow it, as rows or, run-length coded, in as many bytes as the header says.
// The size and the depth come from the header alone. Where the pixels start and how many bytes they take
// are told only when the block holds all of them, so that no caller reads or writes beyond it; otherwise
// they are null and 0.

#include <QByteArray>
#include <QSize>

namespace tessaly {

QSize DibSize(QByteArrayView dib);
int DibBitCount(QByteArrayView dib);
/// Where the pixel rows start, after the header and its colour table.
const char* DibBits(QByteArrayView dib);
char* DibBits(QByteArray& dib);
/// The bytes of the pixel rows, each padded to 32 bits, or of the runs.
qint64 DibImageSize(QByteArrayView dib);

} // namespace tessaly
