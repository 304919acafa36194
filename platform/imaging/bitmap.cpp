#include "platform/imaging/bitmap.h"

#include <sys/mman.h>

#include <memory>

namespace tessaly::imaging {
namespace {

constexpr QRgb kOpaque = 0xFF000000;

QImage::Format ImageFormatOf(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return QImage::Format_Mono;
    case 16:
        return QImage::Format_RGB555;
    case 24:
        return QImage::Format_RGB888;
    case 32:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Indexed8;
    }
}

Palette GrayRamp(int bitsPerPixel)
{
    const int count = 1 << bitsPerPixel;
    Palette palette(count);
    for (int i = 0; i < count; ++i) {
        const int level = (i * 255 + (count - 1) / 2) / (count - 1);
        palette[i] = qRgb(level, level, level);
    }
    return palette;
}

int NearestDepth(const QImage& image)
{
    if (image.hasAlphaChannel())
        return 32;
    return image.depth() == 1 || image.depth() == 8 ? image.depth() : 24;
}

/// Touching a large picture's memory page by page for the first time costs more than most operations on it.
void PreferHugePages(QImage& pixels)
{
    constexpr std::size_t kHugePage = 2 << 20;
    void* start = pixels.bits();
    auto length = static_cast<std::size_t>(pixels.sizeInBytes());
    if (std::align(kHugePage, kHugePage, start, length))
        madvise(start, length - length % kHugePage, MADV_HUGEPAGE);
}

} // namespace

Bitmap::Bitmap(QSize size, int bitsPerPixel) : m_bitsPerPixel(bitsPerPixel)
{
    if (!IsValidDepth(bitsPerPixel))
        throw Failure(Status::UnsupportedDepth);
    if (size.isEmpty())
        throw Failure(Status::InvalidParameter);
    if (qint64{size.width()} * size.height() <= kMaxPixels)
        m_pixels = QImage(size, ImageFormatOf(bitsPerPixel));
    if (IsNull())
        throw Failure(Status::NoMemory);
    PreferHugePages(m_pixels);
    if (HasPalette())
        m_pixels.setColorTable(GrayRamp(bitsPerPixel));
}

Bitmap Bitmap::FromImage(const QImage& image)
{
    if (image.isNull())
        throw Failure(Status::NoBitmap);
    Bitmap bitmap;
    bitmap.m_bitsPerPixel = NearestDepth(image);
    bitmap.m_pixels = image.convertToFormat(ImageFormatOf(bitmap.m_bitsPerPixel));
    if (bitmap.IsNull())
        throw Failure(Status::NoMemory);
    bitmap.m_pixels.setDevicePixelRatio(1);
    if (bitmap.HasPalette())
        bitmap.SetPalette(bitmap.GetPalette());
    return bitmap;
}

bool Bitmap::IsValidDepth(int bitsPerPixel)
{
    return (bitsPerPixel >= 1 && bitsPerPixel <= 8) || bitsPerPixel == 16 || bitsPerPixel == 24 ||
           bitsPerPixel == 32;
}

qint64 Bitmap::DataSize() const
{
    return (qint64{m_bitsPerPixel} * Width() + 31) / 32 * 4 * Height();
}

std::uint8_t* Bitmap::MutableRow(int y)
{
    std::uint8_t* row = m_pixels.scanLine(y);
    if (!row)
        throw Failure(Status::NoMemory);
    return row;
}

void Bitmap::SetPalette(Palette palette)
{
    Q_ASSERT(HasPalette());
    palette.resize(qsizetype{1} << m_bitsPerPixel);
    for (QRgb& color : palette)
        color |= kOpaque;
    m_pixels.setColorTable(palette);
    if (IsNull())
        throw Failure(Status::NoMemory);
}

std::optional<QRgb> Bitmap::TransparentRgb() const
{
    if (!transparentColor)
        return std::nullopt;
    const auto& [color, index] = *transparentColor;
    return (index ? GetPalette().value(*index) : color) | kOpaque;
}

} // namespace tessaly::imaging
