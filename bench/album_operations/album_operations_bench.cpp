#include "album/operations/delete_pictures.h"
#include "album/operations/load_files.h"
#include "album/transfer/album_transfer.h"
#include "bench/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QTemporaryDir>

namespace tessaly::bench {
namespace {

constexpr int kPhotographCount = 96;
constexpr int kRuns = 3;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("The album did not do its work.");
}

/// A loaded album of links in a library of its own.
struct Album {
    explicit Album(int count)
    {
        CPicture link;
        link.SetLinkedFile({.path = "/photos/picture.jpg"});
        const QString albumId = library.AddAlbum("Benchmark");
        library.AddDeletedPicturesAlbum();
        library.Fill(albumId, count, link);
        Require(doc.OpenDatabase(library.Path()) && doc.LoadAlbum(albumId));
    }

    QTemporaryDir folder;
    testkit::TestLibrary library{folder.filePath("Tessaly.mdb")};
    CAlbumDoc doc;
    AlbumTransfer transfer{doc};
};

double TimeLoading(const QStringList& photographs, const ImportOptions& options)
{
    std::optional<Album> album;
    return Time([&] { Require(LoadFiles(album->doc, photographs, options).size() == photographs.size()); },
                kRuns, [&] { album.emplace(0); });
}

void MeasureLoading()
{
    const QStringList photographs = Photographs(kPhotographCount);
    const QString script =
        R"(printf '%s\0' "$@" | xargs -0 -P 8 -n 12 vipsthumbnail -s 200x143 -o "$HOME/%s.jpg")";
    const double reference = TimeCommand("sh", QStringList{"-c", script, "sh"} + photographs);
    Report("Eight vipsthumbnail processes on 96 photographs", reference, "s");
    ReportAtMost("Loading them as links, against that", TimeLoading(photographs, {}) / reference, 1);
    ResetPeakMemory();
    ReportAtMost("Storing them, against that", TimeLoading(photographs, {.storeCopy = true}) / reference, 4);
    Report("Peak memory while storing", PeakMemory(), "MB");
}

/// The best time of each command, in the order in which they are run.
using Timings = std::array<double, 4>;

Timings TimeCommands(int count)
{
    Timings best;
    best.fill(std::numeric_limits<double>::max());
    for (int run = 0; run < kRuns; ++run) {
        Album album(count);
        CAlbumDoc& doc = album.doc;
        const Timings timings{Time([&] { doc.Selection().SelectAll(); }),
                              Time([&] { album.transfer.Cut(); }, 1),
                              Time([&] { album.transfer.Paste(); }, 1),
                              Time(
                                  [&] {
                                      Require(RemoveWithProgress(doc, doc.Selection().SelectedIds(),
                                                                 Disposal::Delete) == count);
                                  },
                                  1)};
        std::ranges::transform(best, timings, best.begin(), std::ranges::min);
    }
    return best;
}

void MeasureScaling()
{
    const QStringList commands{"Select All", "Cut", "Paste", "Delete"};
    const Timings few = TimeCommands(3'000);
    const Timings many = TimeCommands(30'000);
    for (int i = 0; i < commands.size(); ++i) {
        Report(commands[i] + ", 30,000 pictures", many[i], "s");
        ReportAtMost(commands[i] + ", against 3,000", many[i] / few[i], 12);
    }
}

} // namespace

void RunBenchmarks()
{
    MeasureLoading();
    MeasureScaling();
}

} // namespace tessaly::bench
