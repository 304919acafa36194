#pragma once

#include "platform/imaging/codec.h"
#include "platform/imaging/magick/magick_module.h"

namespace tessaly::imaging {

/// The result has the size and depth of `info`. The first call loads Magick++; without its module, every call
/// throws Status::UnsupportedFormat.
Bitmap DecodeWithMagick(QByteArrayView file, const FileInfo& info, MagickRequest request);

} // namespace tessaly::imaging
