#pragma once

#include "platform/imaging/status.h"

#include <QImage>
#include <QList>

#include <cstdint>
#include <optional>

namespace tessaly::imaging {

using Palette = QList<QRgb>;

/// The colour that shows what lies behind a picture: a palette entry, or an RGB value.
struct TransparentColor {
    QRgb color = 0;
    std::optional<int> index; ///< when set, it holds and `color` is not looked at

    bool operator==(const TransparentColor&) const = default;
};

/// Pixels in top-down rows, with their depth, palette and transparent colour. A row holds:
///   1 bit      eight palette indexes in a byte, the leftmost in the highest bit
///   2-8 bits   one palette index in a byte
///   16 bits    5-5-5 RGB words
///   24 bits    red, green and blue bytes
///   32 bits    QRgb words, whose alpha is not premultiplied
/// Copies share their pixels until one is written to, and may be handed to other threads.
class Bitmap {
public:
    /// No picture has more pixels: a header that claims more is refused before anything is allocated.
    static constexpr qint64 kMaxPixels = qint64{1} << 30;

    Bitmap() = default;

    /// The pixels are left unset; up to 8 bits the palette is a grey ramp. Throws Failure.
    Bitmap(QSize size, int bitsPerPixel);

    /// The nearest of our depths; 32 bits only for an image with an alpha channel. Throws Failure.
    static Bitmap FromImage(const QImage& image);

    static bool IsValidDepth(int bitsPerPixel);

    bool IsNull() const { return m_pixels.isNull(); }
    QSize Size() const { return m_pixels.size(); }
    int Width() const { return m_pixels.width(); }
    int Height() const { return m_pixels.height(); }
    int BitsPerPixel() const { return m_bitsPerPixel; }
    qsizetype BytesPerLine() const { return m_pixels.bytesPerLine(); }

    /// The bytes of the pixels when packed at their depth, in rows padded to 32 bits.
    qint64 DataSize() const;

    const std::uint8_t* Row(int y) const { return m_pixels.constScanLine(y); }

    /// Makes the pixels this bitmap's own first. Threads that share the writing of one bitmap call it once,
    /// beforehand, and step by BytesPerLine. Throws Failure.
    std::uint8_t* MutableRow(int y);

    /// Whatever the depth. Too slow for loops over a picture.
    QRgb Pixel(QPoint point) const { return m_pixels.pixel(point); }

    bool HasPalette() const { return !IsNull() && m_bitsPerPixel <= 8; }

    /// Always two to the power of the depth entries, all opaque; SetPalette pads with black, or cuts.
    Palette GetPalette() const { return m_pixels.colorTable(); }
    void SetPalette(Palette palette);

    /// The same pixels for painting, without a copy. The transparent colour is not applied.
    const QImage& Image() const { return m_pixels; }

    /// The transparent colour as RGB.
    std::optional<QRgb> TransparentRgb() const;

    std::optional<TransparentColor> transparentColor;

    /// How the file that the pixels came from was arranged.
    bool progressive = false;
    bool interlaced = false;

private:
    QImage m_pixels;
    int m_bitsPerPixel = 0;
};

} // namespace tessaly::imaging
