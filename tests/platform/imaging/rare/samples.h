#pragma once

#include "platform/imaging/codec.h"
#include "tests/kit/kit.h"

namespace tessaly::imaging::samples {

/// No row of this width ends on a byte or a word.
inline constexpr QSize kSize(37, 21);

/// Runs beside noise, in all the colours of the depth; black and white at 1 bit, opaque at 32.
Bitmap Picture(int bitsPerPixel, QSize size = kSize);

/// What a shell pipeline makes of `input`, which is also the file "$IN". `pillow` runs our Python helper.
QByteArray Through(const QString& pipeline, const QByteArray& input);

/// The file that a pipeline makes of a picture in PPM form.
QByteArray WrittenBy(const QString& pipeline, const Bitmap& picture);

/// Also checks that the file's information, from memory and from disk, agrees with the result.
Bitmap DecodeChecked(const QByteArray& file, Format format);

Status StatusOfDecoding(QByteArrayView file);

/// The greatest difference in any channel, alpha too; 256 when the sizes differ.
int Difference(const QImage& one, const QImage& other);

} // namespace tessaly::imaging::samples
