#include "shared/database/picture_storage.h"

#include "shared/support/shared_settings.h"

namespace tessaly {
namespace {

constexpr int kDefaultFactor = 20;
constexpr int kFactorStep = 20;
constexpr int kPaletteDepth = 8;

bool Decode(CPicture& picture, const imaging::DecodeOptions& options = {})
{
    return !picture.IsCompressedOrLinked() || picture.Decompress(options);
}

bool Exceeds(const CPicture& picture, qint64 limit)
{
    return limit > 0 && picture.Data().size() > limit;
}

bool Recompress(CPicture& picture, PicStorage storage)
{
    CPicture compressed;
    if (!compressed.StoreCompressed(picture, storage))
        return false;
    picture.TakeFrom(compressed);
    return true;
}

PicStorage WantedStorage(const CPicStorageInfo& options, const CPicture& picture)
{
    // Lossless is only ever kept: making it would gain nothing over the picture's own form.
    const bool own = options.storage == PicStorage::Empty || options.storage == PicStorage::Lossless;
    return own ? picture.Storage() : options.storage;
}

bool StoreUncompressed(const CPicStorageInfo& options, CPicture& picture)
{
    if (!Decode(picture) || picture.GetDib().isNull())
        return false;
    return !options.limitSize || !Exceeds(picture, options.sizeLimit) ||
           CompressToSizeLimit(picture, options.sizeLimit, options);
}

bool ShrinkToThumbnail(CPicture& picture)
{
    if (!Decode(picture, {.fitInside = kThumbnailSize}))
        return false;
    const QSize size = picture.GetDimensions();
    return size.boundedTo(kThumbnailSize) == size || picture.Resize(kThumbnailSize);
}

bool CompressThumbnail(CPicture& picture)
{
    if (!picture.GetTransparentColor())
        return CompressToSizeLimit(picture, 0, {.storage = PicStorage::Jpeg, .quality = GetJPEGQThumbs()});
    return (picture.GetBitsPerPixel() <= kPaletteDepth || picture.SetColorDepth(kPaletteDepth)) &&
           Recompress(picture, PicStorage::Lossless);
}

} // namespace

bool PrepareForStorage(const CPicStorageInfo& options, CPicture& picture)
{
    if (picture.IsEmpty())
        return true;

    const PicStorage wanted = WantedStorage(options, picture);
    if (options.oneBit &&
        !(Decode(picture) && (picture.GetBitsPerPixel() == 1 || picture.ConvertTo1Bit(true))))
        return false;
    if (wanted == PicStorage::Dib || wanted == PicStorage::Bitmap || wanted == PicStorage::Unsized)
        return StoreUncompressed(options, picture);
    if (wanted == picture.Storage() && !Exceeds(picture, options.sizeLimit))
        return true;

    switch (wanted) {
    case PicStorage::Jpeg:
        return Decode(picture) && CompressToSizeLimit(picture, options.sizeLimit, options);
    case PicStorage::Reserved4:
    case PicStorage::Monochrome:
    case PicStorage::Lossless:
    case PicStorage::Linked:
        return Decode(picture) && Recompress(picture, wanted);
    default:
        return false;
    }
}

bool CompressToSizeLimit(CPicture& picture, qint64 maxBytes, const CPicStorageInfo& options)
{
    const bool asked = options.storage == PicStorage::Jpeg;
    const JpegSubFormat subFormat = asked ? options.subFormat : JpegSubFormat::Default;
    int factor = imaging::kBestFactor;
    if (asked)
        factor = options.quality != 0 ? options.quality : kDefaultFactor;

    for (;; factor = std::min(factor + kFactorStep, imaging::kSmallestFactor)) {
        CPicture compressed;
        if (!compressed.StoreCompressed(picture, PicStorage::Jpeg, factor, subFormat))
            return false;
        if (!Exceeds(compressed, maxBytes) || factor >= imaging::kSmallestFactor) {
            picture.TakeFrom(compressed);
            return true;
        }
    }
}

CPicture MakeThumbnail(const CPicture& picture)
{
    CPicture thumbnail = picture;
    return !picture.IsEmpty() && ShrinkToThumbnail(thumbnail) && CompressThumbnail(thumbnail) ? thumbnail
                                                                                              : CPicture();
}

CPicture MakeThumbnailOfFile(const QString& path)
{
    CPicture decoded;
    return decoded.LoadFile(path, ReportErrors::No, {.fitInside = kThumbnailSize}) ? MakeThumbnail(decoded)
                                                                                   : CPicture();
}

} // namespace tessaly
