#include "player/viewer/jpeg_decoder.h"

#include <cstring>

namespace tessaly::viewer {
namespace {

constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kShortType = 3;
constexpr size_t kTiffStart = 6; // after "Exif\0\0"
constexpr size_t kEntrySize = 12;

class Reader {
public:
    Reader(std::span<const uint8_t> bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}
    bool Has(size_t at, size_t size) const { return at <= m_bytes.size() && size <= m_bytes.size() - at; }
    uint16_t U16(size_t at) const
    {
        return m_bigEndian ? uint16_t(m_bytes[at] << 8 | m_bytes[at + 1])
                           : uint16_t(m_bytes[at + 1] << 8 | m_bytes[at]);
    }
    uint32_t U32(size_t at) const
    {
        return m_bigEndian ? uint32_t(U16(at)) << 16 | U16(at + 2) : uint32_t(U16(at + 2)) << 16 | U16(at);
    }

private:
    std::span<const uint8_t> m_bytes;
    bool m_bigEndian;
};

} // namespace

int ExifOrientation(std::span<const uint8_t> app1)
{
    if (app1.size() < kTiffStart + 8 || std::memcmp(app1.data(), "Exif\0\0", kTiffStart) != 0)
        return 1;
    const std::span<const uint8_t> tiff = app1.subspan(kTiffStart);
    if (!(tiff[0] == 'I' && tiff[1] == 'I') && !(tiff[0] == 'M' && tiff[1] == 'M'))
        return 1;
    const Reader read(tiff, tiff[0] == 'M');
    const size_t directory = read.U32(4);
    if (!read.Has(directory, 2))
        return 1;
    const size_t entries = read.U16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * kEntrySize;
        if (!read.Has(entry, kEntrySize))
            return 1;
        if (read.U16(entry) == kOrientationTag && read.U16(entry + 2) == kShortType) {
            const int value = read.U16(entry + 8);
            return value >= 1 && value <= 8 ? value : 1;
        }
    }
    return 1;
}

Image Orient(Image image, int orientation)
{
    if (orientation <= 1 || orientation > 8)
        return image;
    const bool swap = orientation >= 5;
    Image out;
    out.width = swap ? image.height : image.width;
    out.height = swap ? image.width : image.height;
    out.rgb.resize(image.rgb.size());
    const int w = image.width;
    const int h = image.height;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            int sx = x, sy = y; // where in the stored picture the shown pixel (x, y) comes from
            switch (orientation) {
            case 2:
                sx = w - 1 - x;
                break;
            case 3:
                sx = w - 1 - x, sy = h - 1 - y;
                break;
            case 4:
                sy = h - 1 - y;
                break;
            case 5:
                sx = y, sy = x;
                break;
            case 6:
                sx = y, sy = h - 1 - x;
                break;
            case 7:
                sx = w - 1 - y, sy = h - 1 - x;
                break;
            case 8:
                sx = w - 1 - y, sy = x;
                break;
            default:
                break;
            }
            std::memcpy(out.rgb.data() + (static_cast<size_t>(y) * out.width + x) * 3, image.Pixel(sx, sy),
                        3);
        }
    }
    return out;
}

} // namespace tessaly::viewer
