#include "printing/core/printers.h"

#include "shared/support/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <QRegularExpression>

#include <cups/cups.h>
#include <langinfo.h>

namespace tessaly {
namespace {

/// A media name as the spooler gives it: a self-describing one such as "na_letter_8.5x11in" or
/// "iso_a4_210x297mm", or a plain one such as "Letter" or "A4".
QPageSize PaperOfMediaName(const QString& media)
{
    static const QRegularExpression describing(R"(_(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)(in|mm)$)");
    if (const QRegularExpressionMatch size = describing.match(media); size.hasMatch()) {
        const QPageSize::Unit unit = size.captured(3) == "in" ? QPageSize::Inch : QPageSize::Millimeter;
        return QPageSize(QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()), unit);
    }
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto standard = static_cast<QPageSize::PageSizeId>(id);
        if (QPageSize::key(standard).compare(media, Qt::CaseInsensitive) == 0)
            return QPageSize(standard);
    }
    return {};
}

QPageSize SpoolerDefaultPaper(const QString& name)
{
    const QByteArray queue = name.section('/', 0, 0).toUtf8();
    const QByteArray instance = name.section('/', 1).toUtf8();
    cups_dest_t* printer =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.data(), instance.isEmpty() ? nullptr : instance.data());
    const auto release = qScopeGuard([&] { cupsFreeDests(printer ? 1 : 0, printer); });
    const char* media = printer ? cupsGetOption("media", printer->num_options, printer->options) : nullptr;
    return media ? PaperOfMediaName(QString::fromUtf8(media)) : QPageSize();
}

class SpoolerPrinters : public Printers {
public:
    QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultName() const override { return QPrinterInfo::defaultPrinterName(); }

    std::unique_ptr<QPrinter> Open(const QString& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        // A new QPrinter starts on the locale's paper even when the driver description names another, and
        // without a description only the spooler knows the printer's default.
        const QPageSize described = info.defaultPageSize();
        if (const QPageSize paper = described.isValid() ? described : SpoolerDefaultPaper(name);
            paper.isValid())
            printer->setPageSize(paper);
        return printer;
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
        ReportOutsideText(QString::fromUtf8(cupsLastErrorString()));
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

QPageSize LocalePaper()
{
    // The C library keeps the paper of the locale in millimetres.
    const auto millimetres = [](nl_item item) {
        return static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(item)));
    };
    const QSizeF size(millimetres(_NL_PAPER_WIDTH), millimetres(_NL_PAPER_HEIGHT));
    return size.isEmpty() ? QPageSize(QPageSize::A4) : QPageSize(size, QPageSize::Millimeter);
}

PrinterSettings FilePrinter()
{
    return {.pageSize = LocalePaper(), .toFile = true};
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
    auto printer = settings.toFile ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                   : InstalledPrinters().Open(settings.name);
    if (!printer)
        return nullptr;
    if (settings.toFile) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(settings.outputFile);
    }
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
