#include "plugins/kitmaker/player_pictures.h"

#include "plugins/framework/host_calls.h"

#include "platform/base/regular_file.h"

namespace tessaly {
namespace {

using imaging::Format;

/// Thumbnails are small enough to take a strong compression.
constexpr int kThumbnailFactor = 20;

/// Only reduces: ResizeToFit would enlarge a smaller picture.
bool ShrinkToFit(IPIPicture& picture, QSize box)
{
    const auto size = Reported(picture, picture.GetSize());
    if (!size)
        return false;
    if (size.value.width() <= box.width() && size.value.height() <= box.height())
        return true;
    return Succeeded(Reported(picture, picture.ResizeToFit(box)));
}

/// Every stored picture is encoded anew, so that it has the chosen compression and stands upright: decoding
/// turns the pixels by the file's orientation.
QByteArray EncodeJpeg(IPIPicture& picture, int factor)
{
    if (Failed(Reported(picture, picture.Decompress())) ||
        Failed(Reported(picture, picture.ConvertToFormat(Format::Jpeg, factor))))
        return {};
    return Reported(picture, picture.SaveToMemory(IPIPicture::Block::GiveUp)).value.bytes;
}

QByteArray MakeThumbnail(IPIPicture& picture, int box)
{
    return ShrinkToFit(picture, {box, box}) ? EncodeJpeg(picture, kThumbnailFactor) : QByteArray();
}

bool PrepareImages(PlayerPicture& job, const KitSettings& settings)
{
    IPIPicture& source = *job.source;
    if (!Reported(source, source.GetSize()))
        return false;
    if (!settings.includePictures) {
        job.thumbnail = MakeThumbnail(source, settings.thumbnailBox);
        return !job.thumbnail.isEmpty();
    }
    if (settings.restrictPictureSizes &&
        !ShrinkToFit(source, {settings.maxPictureWidth, settings.maxPictureHeight}))
        return false;
    if (settings.includeThumbnails) {
        // Made from the reduced picture, while that is still pixels, or from the file decoded small.
        const auto copy = Reported(source, source.Clone());
        if (!copy)
            return false;
        job.thumbnail = MakeThumbnail(*copy.value, settings.thumbnailBox);
        if (job.thumbnail.isEmpty())
            return false;
    }
    job.picture = EncodeJpeg(source, settings.compressionFactor);
    return !job.picture.isEmpty();
}

/// A sound that can't be read is left out without a word.
QByteArray ReadSound(const QString& path)
{
    return ReadRegularFile(path).value_or(QByteArray());
}

} // namespace

PlayerPicture PreparePlayerPicture(PlayerPicture job, const KitSettings& settings)
{
    MessageCapture capture;
    try {
        job.failed = !PrepareImages(job, settings);
    } catch (const std::exception& exception) {
        ReportException(exception);
        job.failed = true;
    }
    job.source.reset();
    if (job.failed) {
        job.messages = capture.Take();
        return job;
    }
    if (!job.soundPath.isEmpty())
        job.sound = ReadSound(job.soundPath);
    return job;
}

} // namespace tessaly
