#include "printing/core/printers.h"

#include "shared/support/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace tessaly {
namespace {

class SpoolerPrinters : public Printers {
public:
    QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultName() const override { return QPrinterInfo::defaultPrinterName(); }

    std::unique_ptr<QPrinter> Open(const QString& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        return info.isNull() ? nullptr : std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }

    bool Submit(const PrinterSettings& settings, const QString& path, const QString& title) const override
    {
        // The name may stand for a set of options of a queue: "queue/instance".
        const QByteArray queue = settings.name.section('/', 0, 0).toUtf8();
        const QByteArray instance = settings.name.section('/', 1).toUtf8();
        cups_dest_t* printer =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.data(), instance.isEmpty() ? nullptr : instance.data());
        const auto release = qScopeGuard([&] { cupsFreeDests(printer ? 1 : 0, printer); });
        if (printer) {
            const auto set = [&](const char* option, const QByteArray& value) {
                printer->num_options =
                    cupsAddOption(option, value.data(), printer->num_options, &printer->options);
            };
            set("media", settings.pageSize.key().toUtf8());
            set("copies", QByteArray::number(settings.copies));
            set("collate", "false");
            set("print-scaling", "none");
            if (cupsPrintFile(queue.data(), QFile::encodeName(path).data(), qUtf8Printable(title),
                              printer->num_options, printer->options) != 0)
                return true;
        }
        ReportMessageText(QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
};

struct ProgramPrinters {
    const Printers* replacement = nullptr;
    std::optional<PrinterSettings> selected;
};

ProgramPrinters& State()
{
    static ProgramPrinters state;
    return state;
}

PrinterSettings WithPageOf(PrinterSettings settings, const QPrinter& printer)
{
    const QPageLayout page = printer.pageLayout();
    settings.pageSize = page.pageSize();
    settings.orientation =
        page.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    return settings;
}

/// Left alone, the dialog starts on the first paper of its list, and OK would choose that.
void ShowPaper(const QPageSetupDialog& dialog, const QPageSize& paper)
{
    auto* papers = dialog.findChild<QComboBox*>("pageSizeCombo");
    for (int row = 0; papers && row < papers->count(); ++row) {
        if (papers->itemData(row).value<QPageSize>().key() == paper.key())
            return papers->setCurrentIndex(row);
    }
}

} // namespace

const Printers& InstalledPrinters()
{
    static const SpoolerPrinters spooler;
    return State().replacement ? *State().replacement : spooler;
}

void ReplacePrinters(const Printers* printers)
{
    State() = {.replacement = printers};
}

std::optional<PrinterSettings> SelectedPrinter()
{
    const QStringList names = InstalledPrinters().Names();
    if (names.isEmpty())
        return std::nullopt;
    if (State().selected && names.contains(State().selected->name))
        return State().selected;
    const QString preferred = InstalledPrinters().DefaultName();
    return OpenPrinterSettings(names.contains(preferred) ? preferred : names.first(), {});
}

void SelectPrinter(const PrinterSettings& settings)
{
    State().selected = settings;
}

std::unique_ptr<QPrinter> CreatePrinterDC(const PrinterSettings& settings)
{
    auto printer = InstalledPrinters().Open(settings.name);
    if (!printer)
        return nullptr;
    printer->setResolution(kDotsPerInch);
    printer->setFullPage(true);
    if (settings.pageSize.isValid())
        printer->setPageSize(settings.pageSize);
    printer->setPageOrientation(settings.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    return printer;
}

std::optional<PageMetrics> GetPrinterRects(const PrinterSettings& settings)
{
    const auto printer = CreatePrinterDC(settings);
    if (!printer)
        return std::nullopt;
    const QPageLayout page = printer->pageLayout();
    const QRect paper = page.fullRectPixels(kDotsPerInch);
    const PageMetrics metrics{paper, paper - page.marginsPixels(kDotsPerInch)};
    return metrics.printable.isEmpty() ? std::nullopt : std::optional(metrics);
}

std::optional<PrinterSettings> OpenPrinterSettings(const QString& name, const PrinterSettings& current)
{
    PrinterSettings settings = current;
    settings.name = name;
    const auto printer = CreatePrinterDC(settings);
    if (!printer)
        return std::nullopt;
    return WithPageOf(settings, *printer);
}

std::optional<PrinterSettings> EditPrinterSettings(const PrinterSettings& current, QWidget* owner)
{
    const auto printer = CreatePrinterDC(current);
    if (!printer)
        return std::nullopt;
    QPageSetupDialog dialog(printer.get(), owner);
    // Margins and the number of pictures on a sheet are set in the wizard; here they would have no effect.
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->objectName() == "groupBox" || group->objectName() == "pagesPerSheetButtonGroup")
            group->hide();
    }
    ShowPaper(dialog, current.pageSize);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return WithPageOf(current, *printer);
}

} // namespace tessaly
