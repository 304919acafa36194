#pragma once

#include "platform/imaging/format.h"
#include "platform/modules/interfaces.h"
#include "shared/plugin_api/results.h"

#include <QByteArray>
#include <QRect>
#include <QRgb>

#include <optional>

class QPainter;

namespace tessaly {

/// The id of a plug-in interface; they differ in their first group only.
constexpr QUuid PlugInInterfaceId(uint first)
{
    return {first, 0x8975, 0x11D0, 0x94, 0x75, 0x00, 0xA0, 0x24, 0x16, 0xEC, 0xC4};
}

class IPIPicture;
using PIPicturePtr = std::shared_ptr<IPIPicture>;

/// An image: decoded pixels, the bytes of a picture file, or a link to one. Only the host makes them. What
/// needs pixels decodes the picture first. An empty picture answers E_PI_NODOCUMENT, failed work E_FAIL.
/// Any thread may use a picture, one at a time, and finds the error information on that same thread; the
/// clipboard is for the main thread.
class IPIPicture : public virtual IUnknown {
public:
    static constexpr QUuid kId = PlugInInterfaceId(0x2FCD3164);

    /// GiveUp leaves the picture empty.
    enum class Block { Keep, GiveUp };
    enum class Formats { Any, WebOnly };
    enum class Resampling { Smooth, Fast };
    enum class Fit { Inside, Exact };
    enum class Mirror { TopToBottom, LeftToRight };
    enum class Palette { Optimized, Uniform };
    enum class Dither { No, Yes };

    struct FileData {
        QByteArray bytes;
        imaging::Format format = imaging::Format::Unknown;
    };

    virtual Answer<PIPicturePtr> Clone() = 0;

    /// A packed DIB (see platform/imaging/dib.h).
    virtual Answer<QByteArray> GetDIB(Block block = Block::Keep) = 0;
    virtual Result SetDIB(const QByteArray& dib) = 0;

    /// The stored or linked file, byte for byte; decoded pixels become a BMP file.
    virtual Answer<FileData> SaveToMemory(Block block = Block::Keep) = 0;
    /// Takes the bytes unchecked. Without bytes or format it empties the picture.
    virtual Result AttachFileData(const FileData& file) = 0;
    /// BMP for decoded pixels; E_FAIL for an empty picture.
    virtual Answer<imaging::Format> GetFileFormat() = 0;

    /// A compressed file stays compressed.
    virtual Result LoadFile(const QString& path) = 0;
    /// Decodes the bytes of a picture file.
    virtual Result LoadFromMemory(QByteArrayView file) = 0;

    virtual Result PasteFromClipboard() = 0;
    /// Leaves the picture empty.
    virtual Result CopyToClipboard() = 0;

    /// Encodes in memory; S_FALSE, and no change, when it is a file of that format already. Here and below a
    /// quality is a compression factor, and 0 the user's setting.
    virtual Result ConvertToFormat(imaging::Format format, int quality = 0) = 0;
    /// Becomes the smaller of its lossless and its JPEG form.
    virtual Result CompactForStorage(int quality = 0, Formats formats = Formats::Any) = 0;
    /// Takes the form that the album gives its own pictures.
    virtual Result PrepareForStorage(int quality = 0, Formats formats = Formats::Any) = 0;
    /// S_FALSE when it is decoded already.
    virtual Result Decompress() = 0;
    /// 0 bits: as it is. A failure leaves an existing file as it was.
    virtual Result SaveFile(const QString& path, imaging::Format format, int bitsPerPixel = 0,
                            int quality = 0) = 0;

    /// At its natural size, from the rectangle's corner.
    virtual Result Draw(QPainter& painter, const QRect& rect) = 0;
    virtual Result PrepareForScreen() = 0;

    /// Read from the header, without decoding.
    virtual Answer<QSize> GetSize() = 0;
    /// It enlarges too. A JPEG that is still compressed is decoded small, which is many times faster.
    virtual Result ResizeToFit(QSize size, Resampling resampling = Resampling::Smooth,
                               Fit fit = Fit::Inside) = 0;
    virtual Result Crop(const QRect& rect) = 0;
    /// Clockwise.
    virtual Result Rotate(int degrees) = 0;
    virtual Result Flip(Mirror mirror) = 0;

    virtual Answer<int> GetBitsPerPixel() = 0;
    virtual Result SetColorDepth(int bitsPerPixel, Palette palette = Palette::Optimized,
                                 Dither dither = Dither::No) = 0;
    virtual Result ConvertToGrayscale() = 0;
    virtual Answer<std::optional<QRgb>> GetTransparentColor() = 0;
    virtual Result SetTransparentColor(std::optional<QRgb> color) = 0;
};

} // namespace tessaly
