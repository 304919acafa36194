#pragma once

#include "printing/core/custom_layout.h"
#include "printing/core/print_settings.h"

namespace tessaly {

class CFieldNameMap;

/// The fonts of a job's pages, for a painter that works in dots.
struct PageFonts {
    QFont text;
    QFont bold;
    QColor color;
    int lineHeight = 0;
};

/// One print or preview command, from the first question to the last page. The wizard and the layouts are
/// built on it: see RunWizard in printing/wizard and OpenLayoutDocument in printing/layout.
class CPrintJob {
public:
    /// Without field names there are no data fields. The map must outlive the job.
    CPrintJob(FixedSettings fixed, const CFieldNameMap* fieldNames);

    bool IsFixed(Fixed setting) const { return m_fixed.testFlag(setting); }
    const CFieldNameMap* FieldNameMap() const { return m_fieldNames; }
    /// Empty texts without a map.
    FieldTexts FieldNames() const;

    const PrintSettings& Settings() const { return m_settings; }
    void LoadSettings();
    void SaveSettings() const;
    /// On the wizard's Finish, with the copy of the settings that it has edited. What doesn't belong to the
    /// chosen layout stays as it was, and the page copies and the orientation are those of Printer().
    void TakeSettings(PrintSettings edited);
    /// Derives the settings that the layout dictates. They are not for saving.
    void SetupLayout(const QString& reportTitle);

    bool IsPreviewChosen() const { return m_previewChosen; }
    void SetPreviewChosen(bool chosen) { m_previewChosen = chosen; }

    /// Takes the program's printer, with the settings' page copies and orientation. False without a printer:
    /// the job then prints to a PDF file on the locale's paper.
    bool InitPrinter();
    const PrinterSettings& Printer() const { return m_printer; }
    /// It becomes the program's printer too, whatever becomes of the job.
    void SetPrinter(const PrinterSettings& printer);
    /// Opens Printer() for the pages, which are measured on it. False when it can't be opened.
    bool OpenPrinterDC();
    /// Of Printer(); nothing when that can't be opened.
    const std::optional<PageMetrics>& Page() const { return m_page; }

    /// What the layout editor shows; it may be empty, compressed or linked.
    const CPicture& Picture() const { return m_picture; }
    void SetPicture(CPicture picture) { m_picture = std::move(picture); }

    /// The report font for a report, else the print font.
    PageFonts CreateFonts() const;

private:
    FixedSettings m_fixed;
    const CFieldNameMap* m_fieldNames;
    PrintSettings m_settings;
    bool m_previewChosen = false;
    PrinterSettings m_printer;
    std::optional<PageMetrics> m_page;
    CPicture m_picture;
};

} // namespace tessaly
