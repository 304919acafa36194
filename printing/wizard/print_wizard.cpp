#include "printing/wizard/print_wizard.h"

#include "printing/wizard/wizard_page.h"
#include "resources/strings/print_layouts.h"
#include "shared/support/resource_library.h"

#include <QAbstractButton>

namespace tessaly {
namespace {

constexpr HelpTopic kWizardTopic{1001};

class CPrintWizard : public CTSWizard {
public:
    CPrintWizard(PrintWizardState& state, qsizetype selectedCount, QWidget* owner)
        : CTSWizard(LoadString(ids::PrintWizardCaption), kWizardTopic, owner)
    {
        const auto add = [this](PrintPageId id, CTSWizPage* added) { setPage(static_cast<int>(id), added); };
        add(PrintPageId::Select, NewSelectPage(state, selectedCount));
        add(PrintPageId::Printer, NewPrinterPage(state));
        add(PrintPageId::Layout, NewLayoutPage(state));
        add(PrintPageId::Kodak, NewKodakPage(state));
        add(PrintPageId::Custom, NewCustomPage(state));
        add(PrintPageId::Report, NewReportPage(state));
        add(PrintPageId::Options, NewOptionsPage(state));
        add(PrintPageId::Finish, NewFinishPage(state));
        SetPicture("wizards/print");
        SetFinishText(LoadString(ids::PrintWizardFinish));

        // One size for all pages keeps the buttons under the mouse.
        QSize largest;
        for (const int id : pageIds())
            largest = largest.expandedTo(page(id)->sizeHint());
        for (const int id : pageIds())
            page(id)->setMinimumSize(largest);
    }
};

} // namespace

void PrintWizardPage::ChooseFont(PrintFont& font)
{
    if (m_job.Page())
        font = ChooseFontForPrinter(font, this).value_or(font);
}

void PrintWizardPage::ConnectFieldList(QAbstractButton& box, QAbstractButton& select, CFieldList& fields)
{
    box.setDisabled(m_job.IsFixed(Fixed::NoDataFields));
    select.setDisabled(m_job.IsFixed(Fixed::NoDataFields));
    connect(&select, &QAbstractButton::clicked, this, [this, &box, &fields] {
        box.setChecked(true);
        fields.DoDataFieldsDialog(*m_job.FieldNameMap(), this);
    });
}

bool RunWizard(CPrintJob& job, qsizetype selectedCount, QWidget* owner)
{
    PrintWizardState state{job, job.Settings(), job.IsPreviewChosen()};
    if (job.IsFixed(Fixed::NoDataFields))
        state.settings.printFont = DefaultPrintFont();
    if (!CPrintWizard(state, selectedCount, owner).Run())
        return false;
    job.TakeSettings(state.settings);
    job.SetPreviewChosen(state.preview);
    return true;
}

} // namespace tessaly
