#pragma once

// Picture files made and read by other programs.

#include "platform/imaging/codec.h"
#include "tests/kit/kit.h"

namespace tessaly::imaging {

/// Odd both ways, so that rows end inside a byte and blocks and tiles hang over the edges.
inline constexpr QSize kSampleSize(69, 45);

/// What a shell command prints. In it, `photo` is ImageMagick's convert with a small photograph loaded, and
/// `file` is a scratch path.
QByteArray Shell(const QString& command, const QByteArray& input = {});

/// The small photograph; at 32 bits its alpha varies.
Bitmap SampleBitmap(int bitsPerPixel);

/// The pixels that ImageMagick finds in a file, upright.
QImage ReadIndependently(const QByteArray& file);

/// With the transparent colour applied.
QImage Appearance(const Bitmap& bitmap);

/// The root of the mean squared difference of the channels; colour counts only where it shows.
double Difference(const QImage& first, const QImage& second);

/// Status::Ok when nothing is thrown.
Status StatusOf(const std::function<void()>& work);

} // namespace tessaly::imaging
