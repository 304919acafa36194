#include "album/plugin_host/plugin_album.h"
#include "bench/kit/kit.h"
#include "plugins/framework/module.h"
#include "plugins/kitmaker/player_build.h"
#include "plugins/kitmaker/player_program.h"
#include "tests/kit/library/test_library.h"

#include <QTemporaryDir>

namespace tessaly::bench {
namespace {

using testkit::HomePath;

constexpr int kCount = 96;

void Require(bool succeeded, const char* what)
{
    if (!succeeded)
        throw Error(what);
}

/// Pictures of 400 x 400 at most and thumbnails of 100 x 100, the wizard's defaults.
double TimeReference(const QStringList& photographs)
{
    QDir().mkpath(HomePath("large"));
    QDir().mkpath(HomePath("small"));
    const QString script = R"(printf '%s\0' "$@" | xargs -0 -P 8 -n 12 sh -c )"
                           R"('vipsthumbnail -s 400x400 -o "$HOME/large/%s.jpg" "$@" && )"
                           R"( vipsthumbnail -s 100x100 -o "$HOME/small/%s.jpg" "$@"' sh)";
    return TimeCommand("sh", QStringList{"-c", script, "sh"} + photographs);
}

double TimeBuilding(const QStringList& photographs)
{
    QTemporaryDir folder;
    testkit::TestLibrary library{folder.filePath("Tessaly.mdb")};
    const QString albumId = library.AddAlbum("Benchmark");
    for (const QString& photograph : photographs)
        library.AddLinkedPicture(albumId, photograph);
    CAlbumDoc doc;
    Require(doc.OpenDatabase(library.Path()) && doc.LoadAlbum(albumId), "The album did not open.");

    KitSettings settings;
    settings.Derive();
    const QString target = folder.filePath("Pictures.run");
    return Time([&] {
        CPlugInAlbum album(doc, nullptr);
        const auto built = BuildPlayer(settings, album, PlayerProgram(), target);
        Require(built && built->pictureCount == kCount, "The player was not built.");
    });
}

} // namespace

void RunBenchmarks()
{
    Require(StartModule(), "The plug-in did not start.");
    const QStringList photographs = Photographs(kCount);
    const double reference = TimeReference(photographs);
    Report("Eight vipsthumbnail processes making both sizes of 96 photographs", reference, "s");
    const double time = TimeBuilding(photographs);
    Report("Building a player of them", time, "s");
    ReportAtMost("Building, against that", time / reference, 2);
}

} // namespace tessaly::bench
