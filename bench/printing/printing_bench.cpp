#include "bench/kit/kit.h"
#include "printing/output/preview_sheets.h"
#include "printing/output/print_pages.h"
#include "printing/output/print_preview.h"
#include "shared/database/field_names.h"
#include "tests/kit/library/test_library.h"
#include "tests/printing/fixture/pdf_printers.h"

#include <QApplication>

namespace tessaly::bench {
namespace {

constexpr int kPrintedPictures = 96;
constexpr int kDistinctPhotographs = 24;

CPicture LinkedPicture(const QString& path)
{
    CPicture picture;
    picture.SetLinkedFile({.path = path});
    return picture;
}

/// The pages of an album in a grid.
struct Job {
    Job(LibraryDatabase& database, const QStringList& picIds, const PageGrid& grid) : source(database, picIds)
    {
        names.Load(database, {});
        job.InitPrinter();
        job.TakeSettings({.grid = grid});
        pages = MakeGridPages(job, source, {});
    }

    CFieldNameMap names;
    CPrintJob job{{}, &names};
    LibraryPictures source;
    std::unique_ptr<Pages> pages;
};

void MeasurePrinting(const QStringList& photographs)
{
    testkit::TestLibrary library(testkit::HomePath("printed.mdb"));
    const QString albumId = library.AddAlbum("Printed");
    QStringList picIds;
    double decoding = 0;
    for (const QString& path : photographs)
        decoding += TimeCommand("djpeg", {path}, 1) * kPrintedPictures / kDistinctPhotographs;
    for (int i = 0; i < kPrintedPictures; ++i) {
        CPicture picture;
        picture.LoadFileKeepCompressed(photographs[i % kDistinctPhotographs], false);
        picIds << library.AddPicture(albumId, picture);
    }

    ResetPeakMemory();
    const double printing = Time([&] {
        const Job job(library.Database(), picIds, {.across = 5, .down = 5, .spacing = {144, 144}});
        if (!PrintPages(job.job, *job.pages, job.source, "Printed", nullptr))
            throw std::runtime_error("nothing was printed");
    });
    ReportAtMost("96 pictures of 12 megapixels, 5 x 5 to PDF, against djpeg on each", printing / decoding,
                 0.5);
    ReportAtMost("memory while printing them", PeakMemory(), 300, "MB");
}

/// From the command until the last page has all its pictures.
double TimePreview(int count, const QString& photograph)
{
    testkit::TestLibrary library(testkit::HomePath(QString("preview%1.mdb").arg(count)));
    const QStringList picIds = library.Fill(library.AddAlbum("Previewed"), count, LinkedPicture(photograph));
    return Time(
        [&] {
            const Job job(library.Database(), picIds, {});
            CTSPreviewView preview(job.job, *job.pages, job.source, nullptr);
            preview.ShowPage(job.pages->Count().value());
            preview.show();
            while (!preview.findChild<PreviewSheets*>()->IsComplete())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            preview.repaint();
        },
        7);
}

} // namespace

void RunBenchmarks()
{
    const test::PdfPrinters printers;
    const QStringList photographs = Photographs(kDistinctPhotographs);
    MeasurePrinting(photographs);
    const double small = TimePreview(100, photographs.first());
    Report("preview of a page in an album of 100", small * 1000, "ms");
    ReportAtMost("the same in an album of 100,000", TimePreview(100'000, photographs.first()) / small, 2);
}

} // namespace tessaly::bench
