// Encoding into memory, and choosing the form in which the database keeps a picture.

#include "resources/strings/picture.h"
#include "shared/picture/imaging_error.h"
#include "shared/picture/picture.h"
#include "shared/picture/transparency.h"
#include "shared/support/messages.h"
#include "shared/support/shared_settings.h"

namespace tessaly {

using imaging::Bitmap;
using imaging::EncodeOptions;
using imaging::Format;

namespace {

Format JpegFormatOf(JpegSubFormat subFormat)
{
    switch (subFormat) {
    case JpegSubFormat::Chroma422:
        return Format::Jpeg;
    case JpegSubFormat::Chroma420:
        return Format::Jpeg420;
    default:
        return Format::Jpeg444;
    }
}

/// TIFF has no transparent colour.
Format LosslessFormatOf(const Bitmap& bitmap)
{
    if (bitmap.HasPalette())
        return Format::Gif;
    return bitmap.transparentColor ? Format::Png : Format::TiffLzw;
}

EncodeOptions StoringOptions(const Bitmap& bitmap, Format format, int quality = 0)
{
    EncodeOptions options{.format = format, .factor = quality};
    if (StorageOfFormat(format) == PicStorage::Jpeg)
        options.bitsPerPixel = 24;
    else if (format == Format::Gif && !bitmap.HasPalette())
        options.bitsPerPixel = 8;
    return options;
}

/// Empty when the encoding fails, or is abandoned for being larger than `sizeToBeat`.
CPicture Candidate(const Bitmap& bitmap, Format format, int quality, qint64 sizeToBeat = 0)
{
    EncodeOptions options = StoringOptions(bitmap, format, quality);
    options.abandonAbove = sizeToBeat;
    CPicture candidate;
    try {
        candidate.Attach(imaging::Encode(bitmap, options), StorageOfFormat(format));
    } catch (const imaging::Failure&) {
        candidate.Empty();
    }
    return candidate;
}

/// Spares a large photo the trial: some rows from all over it take more than twice their share of the size.
bool IsHopelessAsLossless(const Bitmap& bitmap, qint64 sizeToBeat)
{
    constexpr int kRowsPerSample = 32;
    constexpr int kLeastSampleRows = 32;
    constexpr int kMargin = 2;
    const int rows = bitmap.Height() / kRowsPerSample;
    CPicture sample(bitmap);
    return rows >= kLeastSampleRows && sample.Resize({bitmap.Width(), rows}, Resampling::Fast, Fit::Exact) &&
           Candidate(*sample.GetBitmap(), Format::TiffLzw, 0, kMargin * sizeToBeat / kRowsPerSample)
               .IsEmpty();
}

/// Null when it can't be decoded.
Bitmap DecodeSilently(CPicture picture)
{
    const MessageCapture silence;
    const Bitmap* bitmap = picture.Decompress() ? picture.GetBitmap() : nullptr;
    return bitmap ? *bitmap : Bitmap();
}

/// Empty when there is none. The JPEG form comes first: for a photo, the lossless one can then be abandoned
/// after a fraction of its rows.
CPicture SmallestForm(const CPicture& picture, int quality, StorageFormats formats)
{
    const bool webOnly = formats == StorageFormats::WebOnly;
    const auto ownForm = [&](PicStorage storage, Format webFormat) {
        const bool fits = picture.Storage() == storage && (!webOnly || picture.GetFileFormat() == webFormat);
        return fits ? picture : CPicture();
    };
    CPicture jpeg = ownForm(PicStorage::Jpeg, Format::Jpeg);
    CPicture lossless = ownForm(PicStorage::Lossless, Format::Gif);

    if (const Bitmap bitmap = DecodeSilently(picture); !bitmap.IsNull()) {
        if (!webOnly && !jpeg.IsEmpty() && IsHopelessAsLossless(bitmap, jpeg.GetDataSize()))
            return jpeg;
        // Neither web format has alpha, so there it is lost either way.
        const bool seeThrough = webOnly ? bitmap.transparentColor.has_value() : IsSeeThrough(bitmap);
        if (jpeg.IsEmpty() && bitmap.BitsPerPixel() > 1 && !seeThrough)
            jpeg = Candidate(bitmap, Format::Jpeg, quality);
        if (lossless.IsEmpty()) {
            const Format anyFormat = seeThrough ? LosslessFormatOf(bitmap) : Format::TiffLzw;
            lossless = Candidate(bitmap, webOnly ? Format::Gif : anyFormat, 0, jpeg.GetDataSize());
        }
    }
    const bool losslessWins =
        !lossless.IsEmpty() && (jpeg.IsEmpty() || lossless.GetDataSize() <= jpeg.GetDataSize());
    return losslessWins ? lossless : jpeg;
}

} // namespace

PicStorage StorageOfFormat(Format format)
{
    switch (format) {
    case Format::Cmp:
    case Format::CmpVariant:
    case Format::Jpeg444:
    case Format::Jpeg420:
    case Format::Jpeg:
    case Format::TiffJpeg444:
    case Format::TiffJpeg420:
    case Format::TiffJpeg:
        return PicStorage::Jpeg;
    case Format::CmpMonochrome:
    case Format::CmpMonochromeVariant:
        return PicStorage::Monochrome;
    default:
        return PicStorage::Lossless;
    }
}

bool CPicture::EncodeFrom(const Bitmap& bitmap, const EncodeOptions& options, PicStorage storage)
{
    if (bitmap.IsNull())
        return false;
    if (Attempt([&] { Hold(imaging::Encode(bitmap, options), storage); }))
        return true;
    ReportImagingError(m_lastResult, ids::ErrorCompressingImage);
    return false;
}

bool CPicture::StoreCompressed(const CPicture& source, PicStorage storage, int quality,
                               JpegSubFormat subFormat)
{
    if (source.IsEmpty() || !source.IsValid())
        return false;
    if (source.m_storage == storage)
        return Copy(source);

    const Bitmap bitmap = source.Pixels();
    switch (storage) {
    case PicStorage::Jpeg:
        return EncodeFrom(bitmap, StoringOptions(bitmap, JpegFormatOf(subFormat), quality), storage);
    case PicStorage::Monochrome:
        return EncodeFrom(bitmap, {.format = Format::CcittGroup4, .bitsPerPixel = 1}, storage);
    case PicStorage::Lossless:
        return EncodeFrom(bitmap, {.format = LosslessFormatOf(bitmap)}, storage);
    default:
        return false;
    }
}

bool CPicture::StoreAsFormat(const CPicture& source, Format format, int quality)
{
    if (format != Format::Unknown && source.GetFileFormat() == format)
        return Copy(source);
    const Bitmap bitmap = source.Pixels();
    return EncodeFrom(bitmap, StoringOptions(bitmap, format, quality), StorageOfFormat(format));
}

bool CPicture::StoreAsBmpData()
{
    return EncodeFrom(Pixels(), {.format = Format::Bmp}, PicStorage::Lossless);
}

bool CPicture::StoreUncompacted()
{
    if (m_storage != PicStorage::Dib && m_storage != PicStorage::Bitmap)
        return true;
    if (!GetBitmap())
        return false;
    return IsSeeThrough(m_bitmap) ? StoreCompressed(*this, PicStorage::Lossless) : StoreAsBmpData();
}

bool CPicture::CompactForStorage(int quality, StorageFormats formats)
{
    if (IsEmpty() || (m_storage == PicStorage::Linked && !LoadLinkedFile(true)))
        return false;

    const bool webOnly = formats == StorageFormats::WebOnly;
    if (const auto info = ReadInfo(); info && info->hasMorePictures && !webOnly)
        return true;

    CPicture best = SmallestForm(*this, quality != 0 ? quality : GetJPEGQGeneral(), formats);
    if (!best.IsEmpty() && (webOnly || best.GetDataSize() < GetDataSize())) {
        TakeFrom(best);
        return true;
    }
    if (!webOnly)
        return StoreUncompacted();
    ReportMessage(ids::ErrorCompressingImage);
    return false;
}

bool CPicture::PrepareForStorage(int quality, StorageFormats formats)
{
    return GetDBCompress() ? CompactForStorage(quality, formats) : StoreUncompacted();
}

} // namespace tessaly
