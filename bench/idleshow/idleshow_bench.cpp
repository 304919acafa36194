#include "bench/kit/kit.h"
#include "idleshow/app/slide_source.h"
#include "tests/kit/library/test_library.h"

#include <QPainter>

namespace tessaly::bench {
namespace {

constexpr SaverStage kStage{.size = {1920, 1080}, .lineHeight = 22};

} // namespace

void RunBenchmarks()
{
    const QString photograph = Photographs(1, Megapixels::TwentyFour).front();
    CPicture link;
    link.SetLinkedFile({photograph});
    testkit::TestLibrary library;
    const auto albumOf = [&](int count, const CPicture& picture) {
        const QString album = library.AddAlbum(QString::number(count));
        library.Fill(album, count, picture);
        return SaverSettings{.albumId = album, .currentDatabase = library.Path()};
    };

    SaverSlide slide;
    const auto timeFirstSlide = [&](const SaverSettings& settings) {
        return Time([&] { slide = MakeSlideSource(settings)->Next(kStage).value(); });
    };
    ReportAtMost("first picture of 100,000 / of 10",
                 timeFirstSlide(albumOf(100'000, link)) / timeFirstSlide(albumOf(10, link)), 3);

    QImage screen(kStage.size, QImage::Format_RGB32);
    QPainter painter(&screen);
    ReportAtMost("change of picture / full decode",
                 Time([&] { kStage.Paint(painter, slide); }) / Time([&] { CPicture().LoadFile(photograph); }),
                 0.25);

    const auto source = MakeSlideSource(albumOf(1000, testkit::JpegPicture({800, 600})));
    const auto peakOver = [&](int count) {
        ResetPeakMemory();
        for (int shown = 0; shown < count; ++shown)
            slide = source->Next(kStage).value();
        return PeakMemory();
    };
    const double atFirst = peakOver(10);
    ReportAtMost("memory over 1,000 pictures / over 10", peakOver(1000) / atFirst, 1.1);
}

} // namespace tessaly::bench
