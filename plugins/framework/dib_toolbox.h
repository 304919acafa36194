#pragma once

// Packed device-independent bitmaps made and measured by the plug-ins themselves. Their headers are read
// with shared/picture/dib_header.h.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tessaly {

inline constexpr int kDibInfoHeaderSize = 40;
inline constexpr int kDibCoreHeaderSize = 12;

/// The bytes of the colour table that follows the header; 0 for a block too short to hold a header.
qint64 DibPaletteSize(QByteArrayView header);

/// The bytes of one row of pixels, padded to 32 bits.
qint64 DibRowSize(int width, int bitsPerPixel);

/// An info header for these pixels, a zeroed colour table of two to the power of the depth entries up to
/// 8 bits, and zeroed rows. `block` is reused when given. Empty for a size that can't be held.
QByteArray AllocDib(int width, int height, int bitsPerPixel, QByteArray block = {});

enum class WriteMode { CreateOrReplace, ReplaceExisting };

/// Writes the first `size` bytes of the block. The old file stays whole until the new one is complete.
/// False, without a message, when it can't be written or, for ReplaceExisting, doesn't exist.
bool WriteGlobalToFile(const QString& path, QByteArrayView block, qint64 size, WriteMode mode);

} // namespace tessaly
