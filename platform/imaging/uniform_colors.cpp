#include "platform/imaging/uniform_colors.h"

#include <array>

namespace tessaly::imaging {
namespace {

constexpr int kLeastDepth = 2;

using Levels = std::vector<int>;

Palette Combine(const Levels& reds, const Levels& greens, const Levels& blues)
{
    Palette palette;
    for (const int red : reds) {
        for (const int green : greens) {
            for (const int blue : blues)
                palette.append(qRgb(red, green, blue));
        }
    }
    return palette;
}

Palette Cube(const Levels& levels)
{
    return Combine(levels, levels, levels);
}

} // namespace

Palette GetUniformColorTable(int bitsPerPixel)
{
    static const std::array tables{
        Palette{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(102, 102, 102), qRgb(153, 153, 153)},
        Cube({0, 255}),
        Combine({0, 255}, {0, 102, 153, 255}, {0, 255}),
        Combine({0, 102, 153, 255}, {0, 102, 153, 255}, {0, 255}),
        Cube({0, 51, 153, 255}),
        Cube({0, 51, 153, 204, 255}),
        Cube({0, 51, 102, 153, 204, 255}),
    };
    if (bitsPerPixel < kLeastDepth || bitsPerPixel >= kLeastDepth + std::ssize(tables))
        return {};
    return tables[bitsPerPixel - kLeastDepth];
}

} // namespace tessaly::imaging
