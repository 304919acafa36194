#include "album/app/album_app.h"
#include "album/app/main_frame.h"
#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "tests/kit/library/test_library.h"

#include <QApplication>

namespace tessaly::bench {
namespace {

constexpr int kPictures = 100'000;

/// From the call to the first page on the screen, with its pictures.
void OpenToFirstPage(CAlbumApp& app, const QString& database, const QString& albumId)
{
    if (Failed(app.LoadAlbum(database, albumId, false)))
        throw Error("The album did not load.");
    CAlbumBaseView& view = app.Frame()->ActiveView();
    for (int index = 0; index < view.GetPaging().End(); ++index) {
        while (view.ShownPixels(app.Document().Pictures().IdAt(index)).isNull())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    view.repaint();
}

} // namespace

void RunBenchmarks()
{
    QString database, albumId;
    {
        testkit::TestLibrary library;
        database = library.Path();
        albumId = library.AddAlbum("Everything");
        constexpr int kFirstPages = 8;
        for (int index = 0; index < kFirstPages; ++index)
            library.AddStoredPicture(albumId, "Photograph", {1600, 1200});
        library.Fill(albumId, kPictures - kFirstPages);
    }
    const double query = TimeCommand(
        "sqlite3",
        {database,
         QString("SELECT PICID, ORDERINDEX FROM KV_ALBUMPICS WHERE ALBUMID = '%1' ORDER BY ORDERINDEX")
             .arg(albumId)});

    // Only the first run is like a program's: it also loads the fonts, the icons and the art.
    ResetPeakMemory();
    CAlbumApp app;
    const auto open = [&] { OpenToFirstPage(app, database, albumId); };
    const double first = Time(open, 1);
    const double memory = PeakMemory();

    Report("The ordered query in the sqlite3 shell", query * 1000, "ms");
    Report("LoadAlbum to the first page of 100,000 pictures, in a new window", first * 1000, "ms");
    ReportAtMost("The same against the query", first / query, 5);
    ReportAtMost("The same in a window that is open", Time(open) / query, 5);
    ReportAtMost("Resident memory", memory, 200, "MB");
}

} // namespace tessaly::bench
