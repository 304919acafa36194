#include "album/plugin_host/run_sites.h"
#include "bench/kit/kit.h"
#include "shared/support/profile.h"
#include "shared/support/unique_files.h"
#include "tests/kit/library/test_library.h"

#include <QTemporaryDir>
#include <QWizard>

namespace tessaly::bench {
namespace {

using testkit::HomePath;

constexpr char kWebPublish[] = "{65120083-FD1A-11D0-9475-00A02416ECC4}";
constexpr int kCount = 96;
constexpr int kScale = 10;
constexpr int kRuns = 3;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("The plug-in did not do its work.");
}

/// Finishes the wizard as soon as it appears.
class Finishing : public QObject {
public:
    Finishing() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QWizard*>(object))
            QMetaObject::invokeMethod(
                object,
                [wizard = qobject_cast<QWizard*>(object)] { wizard->button(QWizard::FinishButton)->click(); },
                Qt::QueuedConnection);
        return false;
    }
};

/// Index pages with links to framed pictures, kept on this computer.
void ChooseLocalIndexPages()
{
    const SettingsFile profile = ProfileOf("Web Album");
    constexpr int kIndexLayout = 2;
    profile.WriteInt("Settings", "Layout", kIndexLayout);
    for (const char* off : {"PublishFTP", "ViewWithBrowser", "MakeShortcut"})
        profile.WriteInt("Settings", off, 0);
}

/// An album of links to the photographs, each `copies` times, in a library of its own.
struct Album {
    Album(const QStringList& photographs, int copies)
    {
        const QString albumId = library.AddAlbum("Benchmark");
        for (int copy = 0; copy < copies; ++copy)
            for (const QString& photograph : photographs)
                library.AddLinkedPicture(albumId, photograph);
        Require(doc.OpenDatabase(library.Path()) && doc.LoadAlbum(albumId));
        web.setPath(CreateAlbumFolder(doc.Album().name).path + "Web");
    }

    double TimePublishing()
    {
        return Time([&] { Require(RunAlbumPlugIn(doc, nullptr, kWebPublish) == S_OK); }, kRuns,
                    [&] { web.removeRecursively(); });
    }

    QTemporaryDir folder;
    testkit::TestLibrary library{folder.filePath("Tessaly.mdb")};
    CAlbumDoc doc;
    QDir web;
};

/// Picture pages of 500 x 333 with a frame of 16 pixels, and thumbnails of 110 x 90.
double TimeReference(const QStringList& photographs)
{
    QDir().mkpath(HomePath("large"));
    QDir().mkpath(HomePath("small"));
    const QString script = R"(printf '%s\0' "$@" | xargs -0 -P 8 -n 12 sh -c )"
                           R"('vipsthumbnail -s 468x301 -o "$HOME/large/%s.jpg" "$@" && )"
                           R"( vipsthumbnail -s 110x90 -o "$HOME/small/%s.jpg" "$@"' sh)";
    return TimeCommand("sh", QStringList{"-c", script, "sh"} + photographs);
}

void MeasurePublishing()
{
    const QStringList photographs = Photographs(kCount);
    const double reference = TimeReference(photographs);
    Report("Eight vipsthumbnail processes making both sizes of 96 photographs", reference, "s");

    ChooseLocalIndexPages();
    const double time = Album(photographs, 1).TimePublishing();
    Report("Publishing them as index pages with framed pictures", time, "s");
    ReportAtMost("Publishing, against that", time / reference, 2);

    // The same photographs ten times over: what grows is the album, not the disk's work.
    const double tenfold = Album(photographs, kScale).TimePublishing();
    Report("Publishing an album of 960 of them", tenfold, "s");
    ReportAtMost("960 against 96", tenfold / time, 12);
}

} // namespace

void RunBenchmarks()
{
    const Finishing user;
    MeasurePublishing();
}

} // namespace tessaly::bench
