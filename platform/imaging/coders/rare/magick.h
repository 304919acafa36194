#pragma once

// The first call loads Magick++; without its module they throw Status::UnsupportedFormat.

#include "platform/imaging/codec.h"
#include "platform/imaging/magick/magick_module.h"

namespace tessaly::imaging {

/// The result has the size and depth of `info`.
Bitmap DecodeWithMagick(QByteArrayView file, const FileInfo& info, MagickRequest request);

QByteArray EncodeMonochromeWithMagick(const Bitmap& bitmap, const char* coder);

} // namespace tessaly::imaging
