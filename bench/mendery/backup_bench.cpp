#include "bench/kit/kit.h"
#include "platform/sql/maintenance.h"
#include "tests/kit/library/test_library.h"

#include <QFile>

namespace tessaly::bench {

void RunBenchmarks()
{
    testkit::TestLibrary library;
    const QString albumId = library.AddAlbum("Trip");
    for (int round = 0; round < 10; ++round)
        library.Fill(albumId, 25, testkit::PictureOfBytes(QByteArray(4'000'000, 'p')));
    library.Database().Execute("PRAGMA wal_checkpoint(TRUNCATE)");

    const QString target = testkit::HomePath("backup.mdb");
    const auto removeTarget = [&] { QFile::remove(target); };
    const double bare = TimeCopyAndSync(library.Path());
    ResetPeakMemory();
    const double ours = Time([&] { sql::BackUpDatabase(library.Path(), target); }, 3, removeTarget);

    Report("Backing up 1 GB while it is open", ours, "s");
    ReportAtMost("Backing up against cp and sync", ours / bare, 3);
    ReportAtMost("Memory while backing up", PeakMemory(), 100, "MB");
}

} // namespace tessaly::bench
