#include "bench/kit/kit.h"
#include "interfaces/library.h"
#include "platform/automation/running_objects.h"
#include "platform/base/folders.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/processes.h"

#include <QThread>

namespace tessaly::bench {
namespace {

constexpr int kAlbums = 1000;
constexpr int kPicturesPerAlbum = 100;
constexpr int kRuns = 9;

bool IsLibraryRunning()
{
    return !automation::RunningObjects("Library").isEmpty();
}

/// From the start of the process until it has opened the library, shown its window and answers calls.
double TimeStart(const QString& path)
{
    std::unique_ptr<testkit::ChildProcess> program;
    const auto stop = [&] {
        program.reset();
        while (IsLibraryRunning())
            QThread::yieldCurrentThread();
    };
    const auto start = [&] {
        program = std::make_unique<testkit::ChildProcess>(InstalledFile("shelf"), QStringList{path});
        while (!IsLibraryRunning()) {
            if (program->waitForFinished(1))
                throw Error("The library did not start.");
        }
        // The first answer may overtake the first painting; the second can't.
        const automation::LibraryProxy library(automation::RunningObjects("Library").first());
        library.Activate();
        library.Activate();
    };
    const double seconds = Time(start, kRuns, stop);
    stop();
    return seconds;
}

} // namespace

void RunBenchmarks()
{
    testkit::UseSessionBus();
    qputenv("QT_LOGGING_RULES", "default.warning=false"); // off screen, no window can be raised
    const testkit::TestLibrary empty(testkit::HomePath("Empty.mdb"));
    testkit::TestLibrary large(testkit::HomePath("Large.mdb"));
    const CPicture picture = testkit::JpegPicture({16, 16});
    for (int number = 0; number < kAlbums; ++number) {
        const QString albumId = large.AddAlbum(
            {.name = "Album " + QString::number(number), .type = number % kDeletedPicturesAlbumType});
        large.Fill(albumId, kPicturesPerAlbum, picture);
    }

    const double emptySeconds = TimeStart(empty.Path());
    Report("Start-up with an empty library", emptySeconds * 1000, "ms");
    ReportAtMost("Start-up with 1,000 albums and 100,000 pictures, to that",
                 TimeStart(large.Path()) / emptySeconds, 1.5);
}

} // namespace tessaly::bench
