#pragma once

#include "platform/imaging/format.h"

#include <QString>

namespace tessaly {

/// "256 Colors (8-bit)" and the like. Eight bits of a JPEG are levels of gray.
QString GetColorText(int bitsPerPixel, imaging::Format format);

/// JPEG data, in a file of its own or inside a TIFF.
bool IsJpegFamily(imaging::Format format);

} // namespace tessaly
