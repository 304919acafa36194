#include "printing/core/print_job.h"

#include "printing/core/paper_templates.h"
#include "shared/database/field_names.h"

#include <QFontMetrics>

namespace tessaly {

CPrintJob::CPrintJob(FixedSettings fixed, const CFieldNameMap* fieldNames)
    : m_fixed(fieldNames ? fixed : fixed | Fixed::NoDataFields), m_fieldNames(fieldNames),
      m_settings(Validated({}, m_fixed))
{
}

FieldTexts CPrintJob::FieldNames() const
{
    FieldTexts names;
    if (m_fieldNames)
        std::ranges::transform(kDataFields, names.begin(),
                               [&](auto id) { return m_fieldNames->GetFieldName(id); });
    return names;
}

void CPrintJob::LoadSettings()
{
    m_settings = ReadPrintSettings(m_fixed);
}

void CPrintJob::SaveSettings() const
{
    WritePrintSettings(m_settings, m_fixed);
}

void CPrintJob::TakeSettings(PrintSettings edited)
{
    edited.pageCopies = m_printer.copies;
    edited.orientation = m_printer.orientation;
    if (edited.layout != LayoutType::Grid) {
        const QMargins margins = edited.grid.margins;
        edited.grid = m_settings.grid;
        if (edited.layout == LayoutType::Report)
            edited.grid.margins = margins;
    }
    if (edited.layout == LayoutType::PhotoPaper)
        edited.pageHeader = false;
    m_settings = Validated(std::move(edited), m_fixed);
}

void CPrintJob::SetupLayout(const QString& reportTitle)
{
    switch (m_settings.layout) {
    case LayoutType::Grid:
        break;
    case LayoutType::Custom:
        m_settings.printFont = DefaultPrintFont();
        m_settings.pageHeader = false;
        m_settings.pictureCopies = 1;
        break;
    case LayoutType::PhotoPaper:
        m_settings.grid = TemplateGrid(m_settings.paperTemplate, m_settings.templateAdjustment);
        m_settings.pageHeader = false;
        break;
    case LayoutType::Report:
        m_settings.pageHeader = true;
        m_settings.pageHeaderText = reportTitle;
        m_settings.enlargePictures = true;
        m_settings.pictureCopies = 1;
        break;
    }
}

bool CPrintJob::InitPrinter()
{
    const auto printer = SelectedPrinter();
    m_printer = printer.value_or(FilePrinter());
    m_printer.copies = m_settings.pageCopies;
    m_printer.orientation = m_settings.orientation;
    m_page = GetPrinterRects(m_printer);
    return printer.has_value();
}

void CPrintJob::SetPrinter(const PrinterSettings& printer)
{
    m_printer = printer;
    m_page = GetPrinterRects(printer);
    SelectPrinter(printer);
}

bool CPrintJob::OpenPrinterDC()
{
    m_page = GetPrinterRects(m_printer);
    return m_page.has_value();
}

PageFonts CPrintJob::CreateFonts() const
{
    const PrintFont& chosen =
        m_settings.layout == LayoutType::Report ? m_settings.reportFont : m_settings.printFont;
    const QFont text = ToPageFont(chosen);
    QFont bold = text;
    bold.setWeight(std::max(text.weight(), QFont::Bold));
    return {text, bold, QColor(chosen.color), QFontMetrics(text).height()};
}

} // namespace tessaly
