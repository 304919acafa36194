#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// Gives the decoded picture `edited` the storage kind and the file format of the picture `stored` that it
/// replaces, and its Exif, XMP and ICC data. Depth 0 is its own. Any thread.
bool EncodeAsBefore(const CPicture& stored, CPicture& edited, int bitsPerPixel = 0);

} // namespace tessaly
