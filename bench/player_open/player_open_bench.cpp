#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "player/package/package_writer.h"
#include "tests/e2e/kit/screen.h"
#include "tests/kit/pictures/pictures.h"

#include <QFile>

namespace tessaly::bench {
namespace {

constexpr int kFewPictures = 5;
constexpr int kManyPictures = 5000;
constexpr int kThumbnailBox = 100;
constexpr int kDelayMs = 3000;
constexpr int kRuns = 9;
constexpr QSize kPictureSize{400, 300};
constexpr QSize kThumbnailSize{100, 75};

std::span<const std::byte> Span(const QByteArray& bytes)
{
    return std::as_bytes(std::span(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

/// A package as the kit makes it with its default choices, of distinct pictures that repeat every few.
QString WritePackage(int count)
{
    constexpr int kDistinct = 7;
    std::vector<QByteArray> pictures;
    std::vector<QByteArray> thumbnails;
    for (int seed = 0; seed < kDistinct; ++seed) {
        pictures.push_back(testkit::JpegBytes(testkit::PhotoBitmap(kPictureSize, seed)));
        thumbnails.push_back(testkit::JpegBytes(testkit::PhotoBitmap(kThumbnailSize, seed)));
    }
    player::PackageTail tail;
    tail.header.showNames = true;
    tail.header.picturesIncluded = true;
    tail.header.maxWidth = tail.header.maxHeight = kPictureSize.width();
    tail.header.thumbnailsIncluded = true;
    tail.header.thumbnailBox = kThumbnailBox;
    tail.header.delayMs = kDelayMs;

    QString path = testkit::HomePath(QString("%1 pictures.run").arg(count));
    const QByteArray program = testkit::ReadFile(InstalledFile("player"));
    player::PackageWriter writer(path.toStdString(), std::move(tail));
    if (!writer.Start(Span(program)))
        throw Error("The package could not be started.");
    for (int index = 0; index < count; ++index) {
        const std::string name = "Picture " + std::to_string(index + 1);
        const auto distinct = static_cast<std::size_t>(index % kDistinct);
        if (writer.Append({name, {}, Span(thumbnails[distinct]), Span(pictures[distinct]), {}}) !=
            player::AppendResult::Appended)
            throw Error("A picture could not be added.");
    }
    if (!writer.Finish())
        throw Error("The package could not be finished.");
    return path;
}

/// From the start of the program until its window shows the first picture's name.
double TimeOpening(const QString& package)
{
    std::unique_ptr<testkit::ChildProcess> program;
    const auto start = [&] {
        program = std::make_unique<testkit::ChildProcess>(package);
        if (!testkit::WaitUntil(
                [] { return !testkit::ScreenWindow::Find("^Portable Player - Picture 1$").isEmpty(); }))
            throw Error("The player did not open " + package);
    };
    const auto stop = [&] {
        if (program) {
            program->kill();
            program->waitForFinished();
        }
        program.reset();
    };
    const double seconds = Time(start, kRuns, stop);
    stop();
    return seconds;
}

} // namespace

void RunBenchmarks()
{
    const testkit::PrivateDisplay display;
    const QString few = WritePackage(kFewPictures);
    const QString many = WritePackage(kManyPictures);
    const double fewSeconds = TimeOpening(few);
    Report("Opening a player of 5 pictures", fewSeconds * 1000, "ms");
    ReportAtMost("Opening one of 5,000 pictures, to that", TimeOpening(many) / fewSeconds, 2);
}

} // namespace tessaly::bench
