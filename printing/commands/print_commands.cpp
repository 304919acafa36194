#include "printing/commands/print_commands.h"

#include "printing/layout/layout_document.h"
#include "printing/output/print_pages.h"
#include "printing/output/print_preview.h"
#include "printing/output/print_setup.h"
#include "printing/wizard/print_wizard.h"
#include "resources/strings/general.h"
#include "resources/strings/printing.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

/// Settles the printer and the settings; false when the command ends here.
/// Without a printer the pages go to a PDF file, which the user names before anything is printed.
bool ChooseFileIfNoPrinter(CPrintJob& job, const QString& title, QWidget* owner)
{
    if (!job.Printer().toFile || !job.Printer().outputFile.isEmpty())
        return true;
    const auto chosen = ChooseOutputFile(job.Printer(), title, owner);
    if (chosen)
        job.SetPrinter(*chosen);
    return chosen.has_value();
}

bool Prepare(CPrintJob& job, PrintCommand command, qsizetype selectedCount, const QString& title,
             QWidget* owner)
{
    job.LoadSettings();
    // A preview needs no printer: it shows the locale's paper.
    if (!job.InitPrinter() && command != PrintCommand::Preview && !ChooseFileIfNoPrinter(job, title, owner))
        return false;
    if (command != PrintCommand::Print) {
        job.SetPreviewChosen(command == PrintCommand::Preview);
        return true;
    }
    if (!RunWizard(job, selectedCount, owner))
        return false;
    job.SaveSettings();
    job.SetPicture({});
    return true;
}

std::unique_ptr<CustomLayout> LoadCustomLayout(const CPrintJob& job)
{
    if (!job.Settings().customLayout.isEmpty())
        return OpenLayoutDocument(job, job.Settings().customLayout);
    ReportMessage(ids::NoCustomLayout);
    return nullptr;
}

enum class PreviewEnd { Print, Closed, Failed };

PreviewEnd Preview(const CPrintJob& job, Pages& pages, const PrintSource& source, QWidget* owner)
{
    const int first = PageRange::Of(job.Settings()).first;
    CTSPreviewView preview(job, pages, source, owner);
    if (preview.ShowPage(first))
        return preview.exec() == QDialog::Accepted ? PreviewEnd::Print : PreviewEnd::Closed;
    // Without a first page to show, either there is none or the user stopped the search for it.
    if (!pages.Count() || *pages.Count() >= first)
        return PreviewEnd::Closed;
    ReportMessage(ids::NothingToPrint, Severity::Information);
    return PreviewEnd::Failed;
}

/// What was found on the way is shown at once, before the preview's own word.
void ReportPreviewFailed()
{
    ShowPendingMessage();
    ReportMessage(ids::CommandFailed);
}

std::unique_ptr<Pages> MakePages(const CPrintJob& job, const PrintSource& source,
                                 const Collection& collection, const CustomLayout* layout)
{
    if (layout)
        return MakeCustomPages(job, source, *layout);
    if (job.Settings().layout == LayoutType::Report)
        return MakeReportPages(job, source, collection);
    return MakeGridPages(job, source, collection);
}

/// False when the command fails before its pages are shown or printed; the reason, if any, is queued.
bool Run(CPrintJob& job, const PrintSource& source, const Collection& collection, QWidget* owner)
{
    job.SetupLayout(collection.title);
    std::unique_ptr<CustomLayout> layout;
    if (job.Settings().layout == LayoutType::Custom && !(layout = LoadCustomLayout(job)))
        return false;
    if (!job.OpenPrinterDC()) {
        if (!job.IsPreviewChosen())
            ReportMessage(ids::PrintJobFailed);
        return false;
    }

    const auto pages = MakePages(job, source, collection, layout.get());
    if (job.IsPreviewChosen()) {
        const PreviewEnd end = Preview(job, *pages, source, owner);
        if (end != PreviewEnd::Print)
            return end != PreviewEnd::Failed;
    }
    if (ChooseFileIfNoPrinter(job, collection.title, owner))
        PrintPages(job, *pages, source, collection.title, owner);
    return true;
}

/// A preview that fails says so; a print says why, or nothing.
void RunCommand(CPrintJob& job, const PrintSource& source, const Collection& collection, QWidget* owner)
{
    if (!Run(job, source, collection, owner) && job.IsPreviewChosen())
        ReportPreviewFailed();
}

} // namespace

void PrintAlbum(PrintCommand command, const PrintableAlbum& album, QWidget* owner)
{
    CPrintJob job({}, &album.fieldNames);
    if (command == PrintCommand::Print && !album.currentId.isEmpty())
        job.SetPicture(LibraryPictures(album.database, {album.currentId}).LoadPicture(0));
    if (!Prepare(job, command, album.selectedIds.size(), album.title, owner))
        return;
    const LibraryPictures source(album.database,
                                 job.Settings().allPictures ? album.picIds : album.selectedIds);
    RunCommand(job, source, {.title = album.title, .pictureCount = static_cast<int>(album.picIds.size())},
               owner);
}

void PrintPicture(PrintCommand command, const CPicture& picture, const QString& title, QWidget* owner)
{
    CPrintJob job(Fixed::NoReport | Fixed::PictureChoice | Fixed::NoDataFields, nullptr);
    job.SetPicture(picture);
    if (Prepare(job, command, 1, title, owner))
        RunCommand(job, SinglePicture(picture), {.title = title, .pageNumbers = PageNumbers::Omitted}, owner);
}

} // namespace tessaly
