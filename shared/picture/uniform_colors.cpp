#include "shared/picture/uniform_colors.h"

namespace tessaly {
namespace {

using Levels = QList<int>;

imaging::Palette ColorCube(const Levels& reds, const Levels& greens, const Levels& blues)
{
    imaging::Palette colors;
    for (const int red : reds)
        for (const int green : greens)
            for (const int blue : blues)
                colors << qRgb(red, green, blue);
    return colors;
}

imaging::Palette ColorCube(const Levels& levels)
{
    return ColorCube(levels, levels, levels);
}

} // namespace

imaging::Palette GetUniformColorTable(int bitsPerPixel)
{
    const Levels two{0, 255};
    const Levels four{0, 102, 153, 255};
    switch (bitsPerPixel) {
    case 2:
        return {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(102, 102, 102), qRgb(153, 153, 153)};
    case 3:
        return ColorCube(two);
    case 4:
        return ColorCube(two, four, two);
    case 5:
        return ColorCube(four, four, two);
    case 6:
        return ColorCube({0, 51, 153, 255});
    case 7:
        return ColorCube({0, 51, 153, 204, 255});
    case 8:
        return ColorCube({0, 51, 102, 153, 204, 255});
    default:
        return {};
    }
}

} // namespace tessaly
