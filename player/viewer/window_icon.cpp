#include "player/viewer/window_icon.h"

#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>

#include <array>
#include <cmath>
#include <cstdint>

namespace tessaly::viewer {
namespace {

constexpr int kSize = 48;
constexpr int kFrame = 4;

struct Rgba {
    uint8_t r, g, b, a;
};

Rgba PixelAt(int x, int y)
{
    const bool inside = x >= kFrame && y >= kFrame && x < kSize - kFrame && y < kSize - kFrame;
    if (!inside)
        return {0xf4, 0xf5, 0xf7, 0xff};
    const double sunX = 32, sunY = 15, sunRadius = 5;
    if (std::hypot(x - sunX, y - sunY) <= sunRadius)
        return {0xf6, 0xc3, 0x4a, 0xff};
    // Two hills, the nearer one darker.
    const double far = 30 - 8 * std::sin((x - 4) / 40.0 * 3.1416);
    const double near = 34 + 6 * std::cos((x - 10) / 18.0);
    if (y >= near)
        return {0x2e, 0x7d, 0x5b, 0xff};
    if (y >= far)
        return {0x58, 0xa7, 0x7c, 0xff};
    const auto sky = static_cast<uint8_t>(0xb8 + (y * 0x30) / kSize);
    return {0x5b, 0x8d, sky, 0xff};
}

} // namespace

void UseWindowIcon()
{
    static std::array<Rgba, kSize * kSize> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int index = y * kSize + x;
            pixels[static_cast<size_t>(index)] = PixelAt(x, y);
        }
    const Fl_RGB_Image icon(reinterpret_cast<const uchar*>(pixels.data()), kSize, kSize, 4);
    Fl_Window::default_icon(&icon); // copies the pixels
}

} // namespace tessaly::viewer
