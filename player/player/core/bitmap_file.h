#pragma once
// A picture as a 24-bit Windows bitmap file, rows bottom-up and padded to four bytes.

#include "player/viewer/image.h"

#include <cstddef>
#include <vector>

namespace tessaly::player {

std::vector<std::byte> BitmapFile(const viewer::Image& picture);

} // namespace tessaly::player
