// Changing a picture's depth, size, orientation and colours.

#include "platform/imaging/depth.h"
#include "platform/imaging/uniform_colors.h"
#include "shared/picture/imaging_error.h"
#include "shared/picture/picture.h"
#include "shared/picture/progress_end.h"
#include "shared/picture/transparency.h"

namespace tessaly {

using imaging::Bitmap;
using imaging::Progress;

namespace {

Bitmap ResampleToTrueColor(const Bitmap& bitmap, QSize size)
{
    const Bitmap resized = imaging::Resample(bitmap, size);
    return resized.BitsPerPixel() == 24 || UsesAlpha(resized) ? resized : imaging::ConvertDepth(resized, 24);
}

Bitmap ResampleKeepingDepth(const Bitmap& bitmap, QSize size, const Progress& progress)
{
    // Two colours have nothing between them, and a blend with the transparent colour would be a fringe.
    if (bitmap.BitsPerPixel() == 1 || bitmap.transparentColor)
        return imaging::ResizeFast(bitmap, size, progress);
    Bitmap resized = imaging::Resample(bitmap, size, progress);
    if (resized.BitsPerPixel() == bitmap.BitsPerPixel())
        return resized;
    return imaging::ConvertDepth(resized, bitmap.BitsPerPixel(), {.palette = bitmap.GetPalette()});
}

} // namespace

bool CPicture::Transform(const std::function<Bitmap(const Bitmap&)>& change, const Progress& progress)
{
    if (!GetBitmap())
        return false;
    // The change works on a copy: a progress function may repaint this picture, or even replace it.
    const bool changed = Attempt([&] { Hold(change(Bitmap(m_bitmap))); });
    EndProgress(progress);
    ReportImagingError(m_lastResult);
    return changed;
}

bool CPicture::SetColorDepth(int bitsPerPixel, const DepthConversion& conversion)
{
    return Decompress() && Transform([&](const Bitmap& bitmap) {
               if (bitmap.BitsPerPixel() == bitsPerPixel && !conversion.force)
                   return bitmap;
               imaging::DepthOptions options{.dither = conversion.dither};
               if (conversion.uniformPalette && bitsPerPixel > 1 && bitsPerPixel <= 8)
                   options.palette = imaging::GetUniformColorTable(bitsPerPixel);
               return imaging::ConvertDepth(bitmap, bitsPerPixel, options);
           });
}

bool CPicture::ConvertTo1Bit(bool dither)
{
    return SetColorDepth(1, {.dither = dither});
}

bool CPicture::ConvertTo24Bit()
{
    return SetColorDepth(24);
}

bool CPicture::ConvertToGrayscale(const Progress& progress)
{
    const auto convert = [&](const Bitmap& bitmap) {
        const bool isGray = bitmap.BitsPerPixel() == 1 || imaging::IsGrayscale(bitmap);
        return isGray ? bitmap : imaging::ToGrayscale(bitmap, progress);
    };
    return Decompress() && Transform(convert, progress);
}

bool CPicture::Resize(QSize size, Resampling resampling, Fit fit)
{
    return Transform([&](const Bitmap& bitmap) {
        const QSize wanted = fit == Fit::Exact || size.isEmpty() ? size : GetFitSize(size);
        if (wanted == bitmap.Size())
            return bitmap;
        return resampling == Resampling::Fast ? imaging::ResizeFast(bitmap, wanted)
                                              : ResampleToTrueColor(bitmap, wanted);
    });
}

bool CPicture::ResizeInto(QSize size, Resampling resampling, CPicture* target, const Progress& progress)
{
    const auto resize = [&](const Bitmap& bitmap) {
        if (size == bitmap.Size())
            return bitmap;
        return resampling == Resampling::Fast ? imaging::ResizeFast(bitmap, size, progress)
                                              : ResampleKeepingDepth(bitmap, size, progress);
    };
    if (!target)
        return Transform(resize, progress);

    CPicture copy = *this;
    return copy.Transform(resize, progress) && target->Copy(copy);
}

bool CPicture::Crop(const QRect& rect)
{
    return Transform([&](const Bitmap& bitmap) { return imaging::CopyRect(bitmap, rect); });
}

bool CPicture::CopyRectFrom(const CPicture& source, const QRect& rect)
{
    CPicture part = source;
    return part.Crop(rect) && Copy(part);
}

bool CPicture::Rotate(int degrees, const Progress& progress)
{
    return Transform([&](const Bitmap& bitmap) { return imaging::Rotate(bitmap, degrees, progress); },
                     progress);
}

bool CPicture::Flip(imaging::FlipDirection direction, const Progress& progress)
{
    return Transform([&](const Bitmap& bitmap) { return imaging::Flip(bitmap, direction, progress); },
                     progress);
}

bool CPicture::ApplyColorAdjustment(const imaging::ColorAdjustment& adjustment, const Progress& progress)
{
    return Transform(
        [&](const Bitmap& bitmap) { return imaging::AdjustColors(bitmap, adjustment, progress); }, progress);
}

bool CPicture::PrepareForScreen(const CPicture* source, const imaging::ColorAdjustment& adjustment)
{
    CPicture copy = source ? *source : *this;
    if (!copy.GetBitmap())
        return false;
    const bool adjusts = !imaging::IsNeutralAdjustment(adjustment) && copy.GetBitsPerPixel() > 1;
    return (!adjusts || copy.ApplyColorAdjustment(adjustment)) && Copy(copy);
}

} // namespace tessaly
