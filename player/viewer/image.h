#pragma once

// A decoded picture: 8-bit RGB rows, top to bottom, without padding.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly::viewer {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    const uint8_t* Pixel(int x, int y) const { return rgb.data() + (static_cast<size_t>(y) * width + x) * 3; }
};

} // namespace tessaly::viewer
