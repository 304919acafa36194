// The pixel operations on 24 megapixels, against one decode of the picture and against ImageMagick.

#include "bench/kit/kit.h"
#include "platform/imaging/codec.h"
#include "platform/imaging/color_adjustment.h"
#include "platform/imaging/depth.h"
#include "platform/imaging/effects.h"
#include "platform/imaging/transform.h"

namespace tessaly::bench {
namespace {

using namespace imaging;

constexpr double kMostDecodes = 2; // an operation may take as long as two decodes of the picture

struct Operation {
    QString name;
    std::function<Bitmap(const Bitmap&)> run;
    QString magickArguments;
};

std::vector<Operation> Operations()
{
    using In = const Bitmap&;
    return {
        {"rotate", [](In in) { return Rotate(in, 90); }, "-rotate 90"},
        {"flip", [](In in) { return Flip(in, FlipDirection::LeftRight); }, "-flop"},
        {"invert", [](In in) { return Invert(in); }, "-negate"},
        {"grey", [](In in) { return ToGrayscale(in); }, "-colorspace Gray"},
        {"resize to half", [](In in) { return Resample(in, in.Size() / 2); }, "-resize 50%"},
        {"resize to 90%", [](In in) { return Resample(in, in.Size() * 0.9); }, "-resize 90%"},
        {"brightness", [](In in) { return ChangeBrightness(in, 200); }, "-brightness-contrast 20x0"},
        {"contrast", [](In in) { return AdjustColors(in, {.contrast = 20}); }, "-brightness-contrast 0x20"},
        {"exposure",
         [](In in) {
             return AdjustColors(in, {.gamma = {2, 2, 2}});
         },
         "-gamma 2"},
        {"sharpen", [](In in) { return Sharpen(in, 500); }, "-unsharp 2x1"},
        {"mosaic", [](In in) { return Mosaic(in, 4); }, "-scale 25% -scale 400%"},
        {"emboss", [](In in) { return Emboss(in, EmbossDirection::NorthWest, 400); }, "-shade 135x45"},
        {"posterize", [](In in) { return Posterize(in, 8); }, "+dither -posterize 8"},
    };
}

} // namespace

void RunBenchmarks()
{
    const QString path = Photographs(1, Megapixels::TwentyFour).first();
    const Bitmap photo = Decode(testkit::ReadFile(path));
    const MagickComparison comparison(path);
    for (const Operation& operation : Operations())
        comparison.Report(
            operation.name, [&] { operation.run(photo); }, operation.magickArguments, kMostDecodes);
    Report("256 colours, dithered / djpeg",
           Time([&] { ConvertDepth(photo, 8, {.dither = true}); }) / comparison.Decoding(), "x");
}

} // namespace tessaly::bench
