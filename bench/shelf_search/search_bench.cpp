#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "shared/archive/archive_writer.h"
#include "shared/support/messages.h"
#include "shelf/archive/restore.h"
#include "shelf/search/picture_query.h"
#include "tests/kit/library/test_library.h"

#include <QFile>

namespace tessaly::bench {
namespace {

using testkit::HomePath;
using testkit::TestLibrary;

void MeasureSearch()
{
    constexpr int kRuns = 7;
    TestLibrary library(HomePath("search.mdb"));
    for (int album = 0; album < 100; ++album)
        library.Fill(library.AddAlbum(QString::number(album)), 1'000);
    library.Sql(
        "UPDATE KV_PICINFO SET SOURCE = '/home/someone/Pictures/Holidays/IMG_' || rowid || '.JPG', "
        "DESCRIPTION = CASE rowid % 100 WHEN 0 THEN 'Sunset over the harbour' WHEN 1 THEN 'Grüße aus Köln' "
        "ELSE 'A walk in the hills with the children' END; PRAGMA wal_checkpoint(TRUNCATE)");

    // A number might be part of a date, so it makes the search look at those too.
    for (const QString keyword : {"sunset", "1999"}) {
        QStringList terms;
        for (const DataFieldId field : kDataFields)
            terms += GetDBFieldName(field) + " LIKE '%" + keyword + "%'";
        const double bare = TimeCommand(
            "sqlite3", {library.Path(), "SELECT PICID FROM KV_PICINFO WHERE " + terms.join(" OR ")}, kRuns);
        const double ours = Time(
            [&] { FindPictures(library.Path(), {KeywordCondition{keyword}}, [] { return true; }); }, kRuns);
        Report("Searching 100,000 pictures for " + keyword, ours, "s");
        ReportAtMost("That against the bare LIKE scan", ours / bare, 5);
    }
}

void MeasureArchive()
{
    constexpr int kRuns = 2;
    const QString archive = HomePath("Trip.tsa");
    double archiving = 0;
    {
        TestLibrary source(HomePath("source.mdb"));
        const QString albumId = source.AddAlbum("Trip");
        for (int round = 0; round < 10; ++round)
            source.Fill(albumId, 25, testkit::PictureOfBytes(QByteArray(4'000'000, 'p')));
        ResetPeakMemory();
        archiving = Time([&] { SaveAlbumArchive(source.Database(), albumId, archive, ExternalFiles::Load); },
                         kRuns, [&] { QFile::remove(archive); });
    }
    QFile::remove(HomePath("source.mdb"));
    const double bare = TimeCopyAndSync(archive);

    CShelfDoc doc;
    const auto openEmptyLibrary = [&] {
        doc.DeleteContents();
        QFile::remove(HomePath("target.mdb"));
        const QString path = TestLibrary(HomePath("target.mdb")).Path();
        doc.OnOpenDocument(path);
    };
    const auto restore = [&] {
        if (!RestoreArchiveFile(doc, archive))
            throw Error("The archive was not restored.");
        ClearPendingMessages();
    };
    const double restoring = Time(restore, kRuns, openEmptyLibrary);
    openEmptyLibrary();
    const LibraryDatabase albumProgram(doc.DatabasePath(), sql::Access::ReadWrite);
    const double restoringShared = Time(restore, 1);

    Report("Copying 1 GB with cp and sync", bare, "s");
    ReportAtMost("Archiving it against that", archiving / bare, 4);
    ReportAtMost("Restoring it against that", restoring / bare, 4);
    ReportAtMost("The same while an album is open", restoringShared / bare, 3);
    ReportAtMost("Memory while archiving and restoring", PeakMemory(), 200, "MB");
}

} // namespace

void RunBenchmarks()
{
    MeasureSearch();
    MeasureArchive();
}

} // namespace tessaly::bench
