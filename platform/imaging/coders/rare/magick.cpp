#include "platform/imaging/coders/rare/magick.h"

#include "platform/base/folders.h"
#include "platform/imaging/depth.h"
#include "platform/imaging/transform.h"

#include <QLibrary>

namespace tessaly::imaging {
namespace {

const MagickModule& Module()
{
    // Never unloaded: the library keeps state for the life of the process.
    static const MagickModule* const module = [] {
        const QFunctionPointer open =
            QLibrary::resolve(InstalledFile("librareformats.so"), "OpenMagickModule");
        return open ? reinterpret_cast<decltype(&OpenMagickModule)>(open)() : nullptr;
    }();
    if (!module)
        throw Failure(Status::UnsupportedFormat);
    return *module;
}

/// Keeps the indexes, and so the order of the file's palette.
Bitmap Narrowed(const QImage& indexed, int bitsPerPixel)
{
    Bitmap bitmap(indexed.size(), bitsPerPixel);
    bitmap.SetPalette(indexed.colorTable());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* from = indexed.constScanLine(y);
        std::uint8_t* to = bitmap.MutableRow(y);
        if (bitsPerPixel > 1) {
            std::copy_n(from, bitmap.Width(), to);
            continue;
        }
        std::fill_n(to, bitmap.BytesPerLine(), 0);
        for (int x = 0; x < bitmap.Width(); ++x)
            to[x / 8] |= from[x] << (7 - x % 8);
    }
    return bitmap;
}

} // namespace

Bitmap DecodeWithMagick(QByteArrayView file, const FileInfo& info, MagickRequest request)
{
    const int bits = info.bitsPerPixel;
    request.size = info.size;
    request.keepAlpha = bits == 32;
    QImage picture;
    if (const Status status = Module().Read(file, request, picture); status != Status::Ok)
        throw Failure(status);

    const bool fits =
        picture.format() == QImage::Format_Indexed8 && bits <= 8 && picture.colorCount() <= 1 << bits;
    Bitmap bitmap = fits ? Narrowed(picture, bits) : Bitmap::FromImage(picture);
    if (bitmap.Size() != info.size) // a drawing's frame is rounded in other ways than ours
        bitmap = ResizeFast(bitmap, info.size);
    return bitmap.BitsPerPixel() == bits ? bitmap : ConvertDepth(bitmap, bits);
}

} // namespace tessaly::imaging
