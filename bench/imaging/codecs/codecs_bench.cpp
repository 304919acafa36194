// Reading 12-megapixel photographs. The other programs get all the files in one run or have their start-up
// taken off, since ours is not timed either.

#include "bench/kit/kit.h"
#include "platform/imaging/codec.h"
#include "platform/imaging/transform.h"

#include <QThreadPool>

namespace tessaly::bench {
namespace {

using namespace imaging;

constexpr int kPhotoCount = 8;
constexpr int kRuns = 5;

double TimeEach(const QStringList& photos, const std::function<void(const QString&)>& work)
{
    return Time([&] { std::ranges::for_each(photos, work); }, kRuns);
}

void MeasureThumbnails(const QStringList& photos)
{
    constexpr QSize kBox(200, 143);
    constexpr int kFactor = 25; // quality 75, as the other program has it
    const double ours = TimeEach(photos, [&](const QString& path) {
        const Bitmap small = Decode(testkit::ReadFile(path), {.fitInside = kBox});
        Encode(Resample(small, small.Size().scaled(kBox, Qt::KeepAspectRatio)),
               {.format = Format::Jpeg, .factor = kFactor});
    });
    const QStringList options{"--vips-concurrency=1", "--size=200x143", "-o", testkit::HomePath("%s.jpg")};
    const double theirs = TimeCommand("vipsthumbnail", options + photos, kRuns);
    Report("File to thumbnail", 1000 * ours / photos.size(), "ms");
    ReportAtMost("File to thumbnail, against vipsthumbnail", ours / theirs, 1);
}

double MeasureDecoding(const QStringList& photos)
{
    const double ours = TimeEach(photos, [](const QString& path) { Decode(testkit::ReadFile(path)); });
    double theirs = -photos.size() * TimeCommand("djpeg", {"-version"}, kRuns);
    for (const QString& path : photos)
        theirs += TimeCommand("djpeg", {path}, kRuns);
    Report("Full decode", 1000 * ours / photos.size(), "ms");
    ReportAtMost("Full decode, against djpeg", ours / theirs, 1.2);
    return ours;
}

void MeasureInformation(const QStringList& photos, double decoding)
{
    const double ours = TimeEach(photos, ReadFileInfoAt);
    Report("File information", 1e6 * ours / photos.size(), "us");
    ReportAtMost("File information, against a full decode", 100 * ours / decoding, 1, "%");
}

} // namespace

void RunBenchmarks()
{
    const QStringList photos = Photographs(kPhotoCount);
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    MeasureThumbnails(photos);
    MeasureInformation(photos, MeasureDecoding(photos));
}

} // namespace tessaly::bench
