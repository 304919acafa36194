#include "player/viewer/scaled_image.h"

#include <algorithm>

namespace tessaly::viewer {
namespace {

// The source span [begin, end) of each target column or row.
std::vector<int> Edges(int source, int target)
{
    std::vector<int> edges(static_cast<size_t>(target) + 1);
    for (int i = 0; i <= target; ++i)
        edges[static_cast<size_t>(i)] = static_cast<int>(int64_t{i} * source / target);
    for (int i = 0; i < target; ++i)
        edges[static_cast<size_t>(i) + 1] =
            std::max(edges[static_cast<size_t>(i) + 1], edges[static_cast<size_t>(i)] + 1);
    return edges;
}

} // namespace

Image Shrink(const Image& image, int width, int height)
{
    width = std::clamp(width, 1, image.width);
    height = std::clamp(height, 1, image.height);
    if (width == image.width && height == image.height)
        return image;
    const std::vector<int> columns = Edges(image.width, width);
    const std::vector<int> rows = Edges(image.height, height);
    Image out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    std::vector<uint32_t> sums(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        const int top = rows[static_cast<size_t>(y)];
        const int bottom = std::min(rows[static_cast<size_t>(y) + 1], image.height);
        for (int sy = top; sy < bottom; ++sy) {
            const uint8_t* source = image.Pixel(0, sy);
            for (int x = 0; x < width; ++x) {
                const int right = std::min(columns[static_cast<size_t>(x) + 1], image.width);
                uint32_t* sum = &sums[static_cast<size_t>(x) * 3];
                for (int sx = columns[static_cast<size_t>(x)]; sx < right; ++sx) {
                    sum[0] += source[sx * 3];
                    sum[1] += source[sx * 3 + 1];
                    sum[2] += source[sx * 3 + 2];
                }
            }
        }
        uint8_t* target = out.rgb.data() + static_cast<size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const uint32_t count =
                static_cast<uint32_t>(bottom - top) *
                static_cast<uint32_t>(std::min(columns[static_cast<size_t>(x) + 1], image.width) -
                                      columns[static_cast<size_t>(x)]);
            for (int c = 0; c < 3; ++c)
                target[x * 3 + c] =
                    static_cast<uint8_t>((sums[static_cast<size_t>(x) * 3 + c] + count / 2) / count);
        }
    }
    return out;
}

FitBox FitInto(int pictureWidth, int pictureHeight, int areaX, int areaY, int areaWidth, int areaHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return {areaX, areaY, 0, 0};
    const double scale =
        std::min({1.0, double(areaWidth) / pictureWidth, double(areaHeight) / pictureHeight});
    const int width = std::max(1, static_cast<int>(pictureWidth * scale));
    const int height = std::max(1, static_cast<int>(pictureHeight * scale));
    return {areaX + areaWidth / 2 - static_cast<int>(pictureWidth * scale * 0.5),
            areaY + areaHeight / 2 - static_cast<int>(pictureHeight * scale * 0.5), width, height};
}

} // namespace tessaly::viewer
