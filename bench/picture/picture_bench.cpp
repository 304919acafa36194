#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "shared/picture/picture.h"

#include <QPainter>

namespace tessaly::bench {
namespace {

constexpr int kRuns = 7;
constexpr double kMilliseconds = 1000;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("The photograph could not be processed.");
}

void MeasureCompacting(const CPicture& jpeg)
{
    const double decoding = Time([&] { Require(CPicture(jpeg).Decompress()); }, kRuns);
    const double compacting = Time([&] { Require(CPicture(jpeg).CompactForStorage()); }, kRuns);
    Report("Decoding 12 megapixels", decoding * kMilliseconds, "ms");
    ReportAtMost("Compacting a JPEG, against decoding it", compacting / decoding, 1.5);
}

void MeasurePainting(CPicture picture)
{
    Require(picture.Decompress());
    QImage window(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&window);
    const auto paintAt = [&](qreal zoom) {
        return [&, zoom] { picture.Paint(painter, {QPointF(), QSizeF(picture.GetDimensions()) * zoom}); };
    };
    const auto changePixels = [&] { picture.GetBitmap()->MutableRow(0); };
    Report("Painting it to fit a window", Time(paintAt(0.4), kRuns, changePixels) * kMilliseconds, "ms");
    Report("Painting that again", Time(paintAt(0.4), kRuns) * kMilliseconds, "ms");
    Report("Painting it at 16:1", Time(paintAt(16), kRuns) * kMilliseconds, "ms");
}

} // namespace

void RunBenchmarks()
{
    CPicture jpeg;
    Require(jpeg.LoadFileKeepCompressed(Photographs(1).first(), false));
    MeasureCompacting(jpeg);
    MeasurePainting(jpeg);
}

} // namespace tessaly::bench
