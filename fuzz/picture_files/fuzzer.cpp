// The format probe and the coders that are our own. The module with Magick++ is not part of this build.

#include "fuzz/kit/seeded_target.h"
#include "platform/imaging/coders/coder.h"
#include "platform/imaging/coders/dib_coding.h"
#include "platform/imaging/dib.h"

#include <cstdlib>

namespace tessaly::imaging {
namespace {

/// Larger pictures only make a run slow.
constexpr qint64 kMostPixels = 1 << 22;

bool IsDecodedByALibrary(const FileInfo& info)
{
    return QStringList{"JPEG", "PNG", "TIFF", "GIF"}.contains(info.formatName) || info.compression == "PNG";
}

void CheckIndexes(const Bitmap& bitmap)
{
    if (bitmap.BitsPerPixel() == 1 || bitmap.BitsPerPixel() >= 8)
        return;
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (*std::max_element(bitmap.Row(y), bitmap.Row(y) + bitmap.Width()) >> bitmap.BitsPerPixel())
            std::abort();
    }
}

void TryFile(QByteArrayView file)
{
    // Outside the `try`, since a probe must not throw.
    if (std::ranges::none_of(Coders(), [&](const Coder* coder) { return coder->Recognizes(file); }))
        return;
    try {
        const FileInfo info = ReadFileInfo(file);
        if (IsDecodedByALibrary(info) || qint64{info.size.width()} * info.size.height() > kMostPixels)
            return;
        const Bitmap bitmap = Decode(file);
        if (bitmap.Size() != info.size || bitmap.BitsPerPixel() != info.bitsPerPixel)
            std::abort();
        CheckIndexes(bitmap);
    } catch (const Failure&) {
    }
}

/// A block that has a layout must decode, unless its runs are broken.
void TryPackedDib(QByteArrayView block)
{
    const auto layout = ReadDibLayout(block);
    if (!layout)
        return;
    try {
        if (FromPackedDib(block).Size() != layout->size)
            std::abort();
    } catch (const Failure&) {
        if (!ReadDibHeader(block).IsRunLengthCoded())
            std::abort();
    }
}

} // namespace
} // namespace tessaly::imaging

namespace tessaly {

void fuzz::WriteSeeds(const QDir& folder)
{
    using namespace imaging;
    QImage image(19, 5, QImage::Format_RGB888);
    image.fill(Qt::yellow);
    image.setPixelColor(3, 3, Qt::blue);
    const Bitmap picture = Bitmap::FromImage(image);
    fuzz::WriteSeed(folder.filePath("dib"), ToPackedDib(picture));
    // Tiles cut by both edges, and several resolutions.
    const Bitmap tiled = Bitmap::FromImage(image.scaled(130, 70));
    for (const Format format : {Format::FlashPix, Format::FlashPixJpeg})
        fuzz::WriteSeed(folder.filePath(QString("%1-tiled").arg(qToUnderlying(format))),
                        Encode(tiled, {.format = format}));
    for (const Coder* coder : Coders()) {
        for (const Format format : coder->Formats()) {
            for (const int depth : coder->EncodeDepths(format)) {
                fuzz::WriteSeed(folder.filePath(QString("%1-%2").arg(qToUnderlying(format)).arg(depth)),
                                Encode(picture, {.format = format, .bitsPerPixel = depth}));
            }
        }
    }
}

void fuzz::TryInput(QByteArrayView input)
{
    imaging::TryFile(input);
    imaging::TryPackedDib(input);
}

} // namespace tessaly
