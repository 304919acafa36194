#pragma once

#include "platform/imaging/coders/coder.h"

namespace tessaly::imaging {

/// TIFF files, with the CCITT and the uncompressed Exif formats; of several pages, the first.
const Coder& TiffCoder();

} // namespace tessaly::imaging
