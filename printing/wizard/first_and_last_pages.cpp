#include "printing/wizard/wizard_page.h"
#include "resources/strings/album_dialogs.h"
#include "resources/strings/printing.h"
#include "shared/support/resource_library.h"
#include "ui_print_finish_page.h"
#include "ui_print_select_page.h"

#include <QButtonGroup>

namespace tessaly {
namespace {

QString SelectionText(qsizetype count)
{
    return count == 1 ? LoadString(ids::OnePictureSelected)
                      : FormatString(ids::PicturesSelected, {QString::number(count)});
}

class CPrintWizPageSelect : public PrintWizardPage {
public:
    CPrintWizPageSelect(PrintWizardState& state, qsizetype selectedCount)
        : PrintWizardPage(state, PrintPageId::Printer)
    {
        SetUpForm(m_form);
        m_layouts.addButton(m_form.simple, static_cast<int>(LayoutType::Grid));
        m_layouts.addButton(m_form.custom, static_cast<int>(LayoutType::Custom));
        m_layouts.addButton(m_form.photoPaper, static_cast<int>(LayoutType::PhotoPaper));
        m_layouts.addButton(m_form.report, static_cast<int>(LayoutType::Report));
        m_layouts.button(static_cast<int>(m_settings.layout))->setChecked(true);
        m_form.report->setDisabled(m_job.IsFixed(Fixed::NoReport));

        (m_settings.allPictures ? m_form.allPictures : m_form.selectedPictures)->setChecked(true);
        if (m_job.IsFixed(Fixed::PictureChoice))
            m_form.pictureChoice->setEnabled(false);
        else
            m_form.selection->setText(SelectionText(selectedCount));
    }

    bool validatePage() override
    {
        m_settings.layout = static_cast<LayoutType>(m_layouts.checkedId());
        m_settings.allPictures = m_form.allPictures->isChecked();
        return true;
    }

private:
    Ui::PrintSelectPage m_form;
    QButtonGroup m_layouts;
};

class CPrintWizPageFinish : public CTSWizPage {
public:
    explicit CPrintWizPageFinish(bool& preview) : m_preview(preview)
    {
        SetUpForm(m_form);
        (preview ? m_form.preview : m_form.print)->setChecked(true);
    }

    bool validatePage() override
    {
        m_preview = m_form.preview->isChecked();
        return true;
    }

private:
    Ui::PrintFinishPage m_form;
    bool& m_preview;
};

} // namespace

CTSWizPage* NewSelectPage(PrintWizardState& state, qsizetype selectedCount)
{
    return new CPrintWizPageSelect(state, selectedCount);
}

CTSWizPage* NewFinishPage(PrintWizardState& state)
{
    return new CPrintWizPageFinish(state.preview);
}

} // namespace tessaly
