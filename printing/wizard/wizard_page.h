#pragma once

#include "printing/core/print_job.h"
#include "shared/dialogs/wizard/wizard.h"

class QAbstractButton;

namespace tessaly {

enum class PrintPageId { Select, Printer, Layout, Kodak, Custom, Report, Options, Finish };

/// What the pages work on. The job gets the settings only when the wizard ends with Print.
struct PrintWizardState {
    CPrintJob& job;
    PrintSettings settings;
    bool preview = false;
};

/// A page shows the settings when it is made, and writes them back when it is left.
class PrintWizardPage : public CTSWizPage {
public:
    PrintWizardPage(PrintWizardState& state, PrintPageId next)
        : m_job(state.job), m_settings(state.settings), m_next(next)
    {
    }

    int nextId() const override { return static_cast<int>(m_next); }

protected:
    /// Does nothing without a printer.
    void ChooseFont(PrintFont& font);
    /// Makes `select` check `box` and open the dialog on `fields`. A job without fields disables both.
    void ConnectFieldList(QAbstractButton& box, QAbstractButton& select, CFieldList& fields);

    CPrintJob& m_job;
    PrintSettings& m_settings;

private:
    PrintPageId m_next;
};

// The pages, which their wizard is to own.

CTSWizPage* NewSelectPage(PrintWizardState& state, qsizetype selectedCount);
CTSWizPage* NewPrinterPage(PrintWizardState& state);
CTSWizPage* NewLayoutPage(PrintWizardState& state);
CTSWizPage* NewKodakPage(PrintWizardState& state);
CTSWizPage* NewCustomPage(PrintWizardState& state);
CTSWizPage* NewReportPage(PrintWizardState& state);
CTSWizPage* NewOptionsPage(PrintWizardState& state);
CTSWizPage* NewFinishPage(PrintWizardState& state);

} // namespace tessaly
