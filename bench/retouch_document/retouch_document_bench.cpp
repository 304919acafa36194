#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "resources/strings/retouch.h"
#include "retouch/document/pic_doc.h"

namespace tessaly::bench {
namespace {

using imaging::Progress;

constexpr double kMegabyte = 1024 * 1024;
constexpr double kMaxPictures = 5;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("The photograph could not be processed.");
}

bool Rotate(CPicture& picture, const Progress& progress)
{
    return picture.Rotate(90, progress);
}

bool Narrow(CPicture& picture, const Progress& progress)
{
    return picture.ResizeInto(picture.GetDimensions() - QSize(1, 1), Resampling::Smooth, nullptr, progress);
}

} // namespace

/// The whole process counts, and each step starts with an undo copy as large as the picture.
void RunBenchmarks()
{
    const QString path = testkit::HomePath("photograph.jpg");
    Require(QFile::copy(Photographs(1, Megapixels::TwentyFour).first(), path));

    CPicDoc doc;
    Require(doc.OpenFile(path));
    const double decoded = static_cast<double>(doc.Picture().GetDataSize()) / kMegabyte;
    Report("24 megapixels, decoded", decoded, "MB");

    const auto measure = [&](const QString& what, const std::function<bool()>& work) {
        Require(doc.Edit(ids::RotateEdit, Rotate));
        ResetPeakMemory();
        Require(work());
        ReportAtMost("Peak memory " + what + ", against the picture", PeakMemory() / decoded, kMaxPictures);
    };
    measure("of rotating", [&] { return doc.Edit(ids::RotateEdit, Rotate); });
    measure("of resizing", [&] { return doc.Edit(ids::ResizeEdit, Narrow); });
    measure("of saving", [&] { return doc.Save(); });
    measure("of reverting", [&] { return doc.Revert(); });
    measure("of saving in 256 colours", [&] {
        return doc.SaveAs(testkit::HomePath("reduced.bmp"), {.bitsPerPixel = 8}, {.dither = true});
    });
}

} // namespace tessaly::bench
