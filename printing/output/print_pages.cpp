#include "printing/output/print_pages.h"

#include "printing/pages/image_loader.h"
#include "resources/strings/printing.h"
#include "shared/support/background_work.h"
#include "shared/support/message_box.h"
#include "shared/support/messages.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>

namespace tessaly {
namespace {

constexpr std::chrono::milliseconds kWaitBetweenPumps{10};

enum class Outcome { Drawn, NoPages, Stopped, Failed };

void ShowProgress(CDlgProgress& progress, const CPrintJob& job, const Pages& pages, int number)
{
    const PageRange range = PageRange::Of(job.Settings());
    progress.SetStatus(FormatString(ids::PrintingPageOn, {QString::number(number), job.Printer().name}));
    if (const auto count = pages.Count()) {
        progress.SetRange(range.first - 1, std::min(range.last, *count));
        progress.SetPos(number - 1);
    }
}

void NoteUnloaded(const Page& page, const PageImages& images, QSet<int>& unloaded)
{
    for (const int index : page.Rooms().keys()) {
        if (images.value(index).pixels.isNull())
            unloaded.insert(index);
    }
}

/// Empty cells waste paper. A report is meant to tell of missing pictures.
bool MayPrintWithout(const QSet<int>& unloaded, const CPrintJob& job)
{
    return unloaded.isEmpty() || job.Settings().layout == LayoutType::Report ||
           Ask({.text = FormatString(ids::PrintWithoutPictures, {QString::number(unloaded.size())}),
                .defaultButton = QMessageBox::No}) == QMessageBox::Yes;
}

Outcome DrawPages(QPdfWriter& document, const CPrintJob& job, Pages& pages, const PrintSource& source,
                  CDlgProgress& progress)
{
    const PageRange range = PageRange::Of(job.Settings());
    const GoOn goOn = [&] { return !progress.IsCancelled(); };
    ImageLoader loader(source, 1);
    const auto compose = [&](int number) {
        std::optional<Page> page = pages.Compose(number, goOn);
        if (page)
            loader.Add(*page);
        return page;
    };

    ShowProgress(progress, job, pages, range.first);
    std::optional<Page> page = compose(range.first);
    if (!page)
        return goOn() ? Outcome::NoPages : Outcome::Stopped;

    QPainter painter;
    QSet<int> unloaded;
    for (int number = range.first; page && goOn(); ++number) {
        ShowProgress(progress, job, pages, number);
        // The pictures of the next page are decoded while this one is written.
        std::optional<Page> next = number < range.last ? compose(number + 1) : std::nullopt;
        loader.ForgetBefore(*page);
        while (!loader.HasAllOf(*page) && goOn())
            loader.Advance(kWaitBetweenPumps);
        if (!(painter.isActive() ? document.newPage() : painter.begin(&document)))
            return Outcome::Failed;
        page->Draw(painter, loader.Images());
        NoteUnloaded(*page, loader.Images(), unloaded);
        page = std::move(next);
    }
    if (!goOn() || !MayPrintWithout(unloaded, job))
        return Outcome::Stopped;
    return painter.end() ? Outcome::Drawn : Outcome::Failed;
}

/// Puts the finished pages where the user asked for them, whole or not at all.
bool SaveAs(QFile& pages, const QString& path)
{
    QSaveFile target(path);
    if (pages.seek(0) && target.open(QIODevice::WriteOnly) && target.write(pages.readAll()) == pages.size() &&
        target.commit())
        return true;
    ReportOutsideText(target.errorString());
    ReportMessage(ids::PrintJobFailed);
    return false;
}

} // namespace

bool PrintPages(const CPrintJob& job, Pages& pages, const PrintSource& source, const QString& title,
                QWidget* owner)
{
    CDlgProgress progress(ids::PrintingCaption, StringId::None, Animation::Export, StopButton::Shown);
    progress.Create(owner);

    QTemporaryFile file;
    Outcome outcome = Outcome::Failed;
    if (file.open()) {
        const PrinterSettings& printer = job.Printer();
        const bool landscape = printer.orientation == Orientation::Landscape;
        QPdfWriter document(&file);
        document.setTitle(title);
        document.setResolution(kDotsPerInch);
        document.setPageLayout(
            {printer.pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {}});
        outcome = DrawPages(document, job, pages, source, progress);
    }

    if (outcome == Outcome::NoPages)
        ReportMessage(ids::NothingToPrint, Severity::Information);
    if (outcome == Outcome::NoPages || outcome == Outcome::Stopped)
        return false;
    if (!file.flush() || file.error() != QFile::NoError)
        ReportOutsideText(file.errorString());
    else if (outcome == Outcome::Drawn && job.Printer().toFile)
        return SaveAs(file, job.Printer().outputFile);
    else if (outcome == Outcome::Drawn && RunInBackground([&] {
                 return InstalledPrinters().Submit(job.Printer(), file.fileName(), title);
             }))
        return true;
    ReportMessage(ids::PrintJobFailed);
    return false;
}

} // namespace tessaly
