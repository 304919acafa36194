#include "player/player/core/bitmap_file.h"

#include "player/package/little_endian.h"

namespace tessaly::player {
namespace {

constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::int64_t kInfoHeaderSize = 40;
constexpr int kBitsPerPixel = 24;

void AppendInt16(std::vector<std::byte>& out, int value)
{
    out.push_back(static_cast<std::byte>(value & 0xFF));
    out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

} // namespace

std::vector<std::byte> BitmapFile(const viewer::Image& picture)
{
    const std::int64_t rowSize = (std::int64_t{picture.width} * 3 + 3) / 4 * 4;
    const std::int64_t pixelsAt = kFileHeaderSize + kInfoHeaderSize;
    const std::int64_t size = pixelsAt + rowSize * picture.height;
    std::vector<std::byte> out;
    out.reserve(static_cast<std::size_t>(size));
    out.push_back(std::byte{'B'});
    out.push_back(std::byte{'M'});
    AppendInt32(out, size);
    AppendInt32(out, 0);
    AppendInt32(out, pixelsAt);
    AppendInt32(out, kInfoHeaderSize);
    AppendInt32(out, picture.width);
    AppendInt32(out, picture.height);
    AppendInt16(out, 1);
    AppendInt16(out, kBitsPerPixel);
    for (int i = 0; i < 6; ++i) // no compression, image size, densities, colours used and important
        AppendInt32(out, 0);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* rgb = picture.Pixel(x, y);
            out.push_back(std::byte{rgb[2]});
            out.push_back(std::byte{rgb[1]});
            out.push_back(std::byte{rgb[0]});
        }
        out.resize(out.size() + static_cast<std::size_t>(rowSize - std::int64_t{picture.width} * 3));
    }
    return out;
}

} // namespace tessaly::player
