#include "bench/kit/kit.h"
#include "shared/cache/pic_cache.h"
#include "tests/kit/library/test_library.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tessaly::bench {
namespace {

constexpr int kPageSize = 8;

/// In seconds: the longest that a timer is kept waiting while the pictures load.
double LongestStall(CPicCache& cache, const QStringList& keys)
{
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.callOnTimeout([&] { longest = std::max(longest, sinceTick.restart()); });
    ticks.start(1);
    sinceTick.start();

    for (const QString& key : keys)
        cache.Request(key);
    while (cache.GetCount() < keys.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return static_cast<double>(longest) / 1000;
}

} // namespace

void RunBenchmarks()
{
    testkit::TestLibrary library;
    const QString album = library.AddAlbum("Album");
    const QString path = Photographs(1, Megapixels::TwentyFour).first();
    CPicture jpeg;
    jpeg.LoadFileKeepCompressed(path, false);
    CPicture link;
    link.SetLinkedFile({path});

    const double decoding = Time([&] { CPicture(jpeg).Decompress(); });
    for (const auto& [kind, picture] : {std::pair{"linked", link}, {"stored", jpeg}}) {
        CPicCache cache(library.Database());
        cache.SetDisplayOptions({.maxSize = {1920, 1080}});
        ReportAtMost(QString("Longest stall while %1 pictures load, against one decoding").arg(kind),
                     LongestStall(cache, library.Fill(album, kPageSize, picture)) / decoding, 0.5);
    }
}

} // namespace tessaly::bench
