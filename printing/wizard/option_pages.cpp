// The two pages that say what is printed beside the pictures: in a report, and in a grid.

#include "printing/core/fit_checks.h"
#include "printing/wizard/grid_dialogs.h"
#include "printing/wizard/wizard_page.h"
#include "ui_print_options_page.h"
#include "ui_print_report_page.h"

namespace tessaly {
namespace {

class CPrintWizPageReport : public PrintWizardPage {
public:
    explicit CPrintWizPageReport(PrintWizardState& state) : PrintWizardPage(state, PrintPageId::Finish)
    {
        SetUpForm(m_form);
        m_form.thumbnails->setChecked(m_settings.reportThumbnails);
        m_form.information->setChecked(m_settings.reportPictureInfo);
        m_form.dataFields->setChecked(m_settings.reportDataFields);
        m_form.ownFont->setChecked(!IsDefaultPrintFont(m_font));
        ConnectFieldList(*m_form.dataFields, *m_form.selectFields, m_settings.reportFields);
        connect(m_form.selectFont, &QPushButton::clicked, this, [this] {
            m_form.ownFont->setChecked(true);
            ChooseFont(m_font);
        });
        connect(m_form.margins, &QPushButton::clicked, this, &CPrintWizPageReport::ChangeMargins);
    }

    bool validatePage() override
    {
        m_settings.reportThumbnails = m_form.thumbnails->isChecked();
        m_settings.reportPictureInfo = m_form.information->isChecked();
        m_settings.reportDataFields = m_form.dataFields->isChecked();
        m_settings.reportFont = m_form.ownFont->isChecked() ? m_font : DefaultPrintFont();
        return true;
    }

private:
    void ChangeMargins()
    {
        if (auto margins = AskPageMargins(m_settings.grid.margins, this)) {
            CheckMarginsFit(*margins, m_job.Page());
            m_settings.grid.margins = *margins;
        }
    }

    Ui::PrintReportPage m_form;
    PrintFont m_font = m_settings.reportFont;
};

class CPrintWizPageOptions : public PrintWizardPage {
public:
    explicit CPrintWizPageOptions(PrintWizardState& state) : PrintWizardPage(state, PrintPageId::Finish)
    {
        SetUpForm(m_form);
        connect(m_form.header, &QCheckBox::toggled, m_form.headerRow, &QWidget::setEnabled);
        connect(m_form.severalCopies, &QCheckBox::toggled, m_form.copies, &QWidget::setEnabled);
        m_form.headerText->setText(m_settings.pageHeaderText);
        m_form.enlarge->setChecked(m_settings.enlargePictures);
        m_form.severalCopies->setChecked(m_settings.pictureCopies > 1);
        m_form.copies->setValue(m_settings.pictureCopies);
        m_form.dataFields->setChecked(m_settings.printDataFields);
        ConnectFieldList(*m_form.dataFields, *m_form.selectFields, m_settings.dataFields);
        SetUpFont();
    }

    void OnSetActive() override
    {
        const bool possible = !m_job.IsFixed(Fixed::NoHeader) && m_settings.layout != LayoutType::PhotoPaper;
        m_form.header->setEnabled(possible);
        m_form.header->setChecked(possible && m_settings.pageHeader);
    }

    bool validatePage() override
    {
        if (m_form.header->isEnabled())
            m_settings.pageHeader = m_form.header->isChecked();
        m_settings.pageHeaderText = m_form.headerText->text();
        m_settings.enlargePictures = m_form.enlarge->isChecked();
        m_settings.printDataFields = m_form.dataFields->isChecked();
        m_settings.printFont = m_form.ownFont->isChecked() ? m_font : DefaultPrintFont();
        m_settings.pictureCopies = m_form.severalCopies->isChecked() ? m_form.copies->value() : 1;
        return true;
    }

private:
    void SetUpFont()
    {
        m_form.ownFont->setChecked(!IsDefaultPrintFont(m_font));
        m_form.ownFont->setDisabled(m_job.IsFixed(Fixed::NoDataFields));
        m_form.selectFont->setDisabled(m_job.IsFixed(Fixed::NoDataFields));
        connect(m_form.ownFont, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                ChooseFont(m_font);
        });
        connect(m_form.selectFont, &QPushButton::clicked, this, [this] {
            m_form.ownFont->setChecked(true);
            ChooseFont(m_font);
        });
    }

    Ui::PrintOptionsPage m_form;
    PrintFont m_font = m_settings.printFont;
};

} // namespace

CTSWizPage* NewReportPage(PrintWizardState& state)
{
    return new CPrintWizPageReport(state);
}

CTSWizPage* NewOptionsPage(PrintWizardState& state)
{
    return new CPrintWizPageOptions(state);
}

} // namespace tessaly
