#include "album/document/album_doc.h"
#include "album/views/views.h"
#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "tests/kit/library/test_library.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace tessaly::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kPhotographs = 8;
constexpr int kLinks = 1000;
constexpr int kSteps = 20;
constexpr auto kStepInterval = 150ms;
constexpr QSize kWindow(1600, 1000);
constexpr double kMilliseconds = 1000;

/// The longest time, in seconds, for which the event loop didn't come round while `step` ran again and again.
double LongestStall(const std::function<void(int)>& step)
{
    QEventLoop loop;
    int steps = 0;
    QTimer stepper;
    stepper.callOnTimeout([&] { steps < kSteps ? step(steps++) : loop.quit(); });

    qint64 longest = 0;
    QElapsedTimer clock;
    QTimer pulse;
    pulse.setTimerType(Qt::PreciseTimer);
    pulse.callOnTimeout([&] { longest = std::max(longest, clock.restart()); });

    clock.start();
    stepper.start(kStepInterval);
    pulse.start(1ms);
    loop.exec();
    return static_cast<double>(longest) / kMilliseconds;
}

void Decode(const QString& path)
{
    if (!CPicture().LoadFile(path))
        throw Error("The photograph could not be decoded.");
}

} // namespace

void RunBenchmarks()
{
    const QStringList paths = Photographs(kPhotographs, Megapixels::TwentyFour);
    const double decoding = Time([&] { Decode(paths.first()); });
    Report("Decoding 24 megapixels", decoding * kMilliseconds, "ms");

    // Without thumbnails, so that every cell costs a decode.
    testkit::TestLibrary library;
    const QString albumId = library.AddAlbum("Links");
    for (int link = 0; link < kLinks; ++link)
        library.AddLinkedPicture(albumId, paths[link % kPhotographs]);
    CAlbumDoc doc;
    if (!doc.OpenDatabase(library.Path()) || !doc.LoadAlbum(albumId))
        throw Error("The album could not be loaded.");

    for (const auto& [size, name] :
         {std::pair(ViewSize::Small, "Small"), std::pair(ViewSize::Medium, "Medium"),
          std::pair(ViewSize::Large, "Large")}) {
        const auto view = CreateView(size, doc);
        view->resize(kWindow);
        view->show();
        QCoreApplication::processEvents();
        const double paging = LongestStall([&](int) { view->NextPage() || view->FirstPage(); });
        const double resizing = LongestStall([&](int step) { view->resize(kWindow - QSize(30, 20) * step); });
        ReportAtMost(QString("Longest stall while paging %1, against a decode").arg(name), paging / decoding,
                     0.5);
        ReportAtMost(QString("Longest stall while resizing %1, against a decode").arg(name),
                     resizing / decoding, 0.5);
    }
}

} // namespace tessaly::bench
