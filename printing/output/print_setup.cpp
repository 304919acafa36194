#include "printing/output/print_setup.h"

#include "printing/core/print_settings.h"
#include "printing/core/printers.h"
#include "resources/strings/printing.h"
#include "shared/picture/format_table.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"
#include "ui_print_setup.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>

namespace tessaly {
namespace {

class PrintSetupDialog : public QDialog {
public:
    PrintSetupDialog(PrinterSettings settings, QWidget* owner)
        : QDialog(owner), m_settings(std::move(settings))
    {
        m_ui.setupUi(this);
        if (m_settings.toFile) {
            // Without a printer the pages can still go to a file on the locale's paper.
            m_ui.noPrinter->setText(LoadString(ids::NoPrinterInstalled));
            m_ui.noPrinter->show();
            m_ui.printer->addItem(LoadString(ids::PrintToFile));
        } else {
            m_ui.printer->addItems(InstalledPrinters().Names());
        }
        ShowSettings();
        connect(m_ui.printer, &QComboBox::textActivated, this, [this](const QString& name) {
            if (m_settings.toFile)
                return;
            m_settings = OpenPrinterSettings(name, m_settings).value_or(m_settings);
            ShowSettings();
        });
        connect(m_ui.paper, &QComboBox::activated, this,
                [this](int row) { m_settings.pageSize = m_papers.at(row); });
        connect(m_ui.landscape, &QRadioButton::toggled, this, [this](bool landscape) {
            m_settings.orientation = landscape ? Orientation::Landscape : Orientation::Portrait;
        });
    }

    const PrinterSettings& Settings() const { return m_settings; }

private:
    void ShowSettings()
    {
        if (!m_settings.toFile)
            m_ui.printer->setCurrentText(m_settings.name);
        m_papers = m_settings.toFile ? QList<QPageSize>{}
                                     : QPrinterInfo::printerInfo(m_settings.name).supportedPageSizes();
        if (!m_papers.contains(m_settings.pageSize))
            m_papers.prepend(m_settings.pageSize);
        m_ui.paper->clear();
        for (const QPageSize& paper : std::as_const(m_papers))
            m_ui.paper->addItem(paper.name());
        m_ui.paper->setCurrentIndex(m_papers.indexOf(m_settings.pageSize));
        (m_settings.orientation == Orientation::Landscape ? m_ui.landscape : m_ui.portrait)->setChecked(true);
    }

    Ui::PrintSetup m_ui;
    PrinterSettings m_settings;
    QList<QPageSize> m_papers;
};

/// "photo.jpg" prints to "photo.pdf"; an album's name is kept whole.
QString WithoutPictureExtension(const QString& title)
{
    const QFileInfo name(title);
    return ReadableExtensions().contains(name.suffix(), Qt::CaseInsensitive) ? name.completeBaseName()
                                                                             : title;
}

/// Under the choice of printer, where the user looks for one: the dialog still prints to a file.
void AddNoPrinterNote(QPrintDialog& dialog)
{
    auto* note = new QLabel(LoadString(ids::NoPrinterInstalled));
    note->setWordWrap(true);
    const auto* printers = dialog.findChild<QComboBox*>("printers");
    auto* group = printers ? qobject_cast<QGroupBox*>(printers->parentWidget()) : nullptr;
    if (auto* grid = group ? qobject_cast<QGridLayout*>(group->layout()) : nullptr)
        grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout()))
        layout->insertWidget(0, note);
}

/// Wide enough to show the whole path the dialog suggests, within half the screen's width.
void FitOutputFileField(QPrintDialog& dialog, const QString& path)
{
    auto* field = dialog.findChild<QLineEdit*>("filename");
    if (!field)
        return;
    constexpr int kFrameAndCursor = 16;
    const int wanted = field->fontMetrics().horizontalAdvance(path) + kFrameAndCursor;
    field->setMinimumWidth(std::min(wanted, dialog.screen()->availableGeometry().width() / 2));
}

/// The documents folder, or home for a user who has none: the print dialog refuses a folder that isn't there.
QString SuggestedFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

void OnFilePrintSetup(QWidget* owner)
{
    const auto printer = SelectedPrinter();
    PrinterSettings current = printer.value_or(FilePrinter());
    current.orientation = ReadPrintSettings({}).orientation;
    PrintSetupDialog dialog(current, owner);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (printer)
        SelectPrinter(dialog.Settings());
    // Each job starts from the stored orientation, so that is where the choice has to go.
    WritePrintOrientation(dialog.Settings().orientation);
}

std::optional<PrinterSettings> ChooseOutputFile(const PrinterSettings& current, const QString& title,
                                                QWidget* owner)
{
    PrinterSettings chosen = current;
    chosen.toFile = true;
    if (chosen.outputFile.isEmpty()) {
        const QString name = MakeFileName(WithoutPictureExtension(title), '_', kMaxFileNameBytes - 4);
        chosen.outputFile = QDir(SuggestedFolder())
                                .filePath((name.isEmpty() ? LoadString(ids::UntitledOutput) : name) + ".pdf");
    }
    const auto printer = CreatePrinterDC(chosen);
    QPrintDialog dialog(printer.get(), owner);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    AddNoPrinterNote(dialog);
    FitOutputFileField(dialog, chosen.outputFile);
    if (dialog.exec() != QDialog::Accepted || printer->outputFileName().isEmpty())
        return std::nullopt;
    const QPageLayout page = printer->pageLayout();
    chosen.outputFile = printer->outputFileName();
    chosen.pageSize = page.pageSize();
    chosen.orientation =
        page.orientation() == QPageLayout::Landscape ? Orientation::Landscape : Orientation::Portrait;
    return chosen;
}

} // namespace tessaly
