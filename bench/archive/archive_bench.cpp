#include "bench/kit/kit.h"
#include "shared/archive/archive_writer.h"
#include "tests/kit/library/test_library.h"

#include <QRandomGenerator>

namespace tessaly::bench {

void RunBenchmarks()
{
    using testkit::HomePath;
    constexpr int kPictures = 256;
    constexpr qsizetype kPictureBytes = 4 << 20;

    QByteArray bytes(kPictureBytes, Qt::Uninitialized);
    std::ranges::generate(bytes,
                          [random = QRandomGenerator()]() mutable { return static_cast<char>(random()); });
    testkit::TestLibrary library;
    const QString albumId = library.AddAlbum("Trip");
    for (int picture = 0; picture < kPictures; ++picture)
        library.AddPicture(albumId, testkit::PictureOfBytes(bytes));

    const QString path = HomePath("Trip.tsa");
    ResetPeakMemory();
    const double archiving =
        Time([&] { SaveAlbumArchive(library.Database(), albumId, path, ExternalFiles::Load); });
    const double memory = PeakMemory();
    const double copying =
        TimeCommand("sh", {"-c", R"(cp --reflink=never "$0" "$1" && sync "$1")", path, HomePath("copy")});

    Report("Archiving 1 GB of stored pictures", archiving, "s");
    ReportAtMost("The same against cp and sync", archiving / copying, 4);
    ReportAtMost("Memory while archiving", memory, 200, "MB");
}

} // namespace tessaly::bench
