#include "printing/layout/editor/layout_editor.h"
#include "printing/wizard/remembered_layouts.h"
#include "printing/wizard/wizard_page.h"
#include "shared/support/file_names.h"
#include "ui_print_custom_page.h"

namespace tessaly {
namespace {

class CPrintWizPageCustom : public PrintWizardPage {
public:
    explicit CPrintWizPageCustom(PrintWizardState& state);

    void OnSetActive() override;
    bool validatePage() override;

private:
    QString ChosenPath() const;
    void ShowPaths(const QString& chosen);
    /// Puts the path at the head of the list, and selects it.
    void Choose(const QString& path);
    void OpenOtherFile();
    void CreateLayout();
    void EditChosen();
    void Edit(CCPDoc& document);

    Ui::PrintCustomPage m_form;
    QStringList m_paths = ReadRememberedLayouts();
};

CPrintWizPageCustom::CPrintWizPageCustom(PrintWizardState& state)
    : PrintWizardPage(state, PrintPageId::Finish)
{
    SetUpForm(m_form);
    const QString& current = m_settings.customLayout;
    if (!current.isEmpty() && !m_paths.contains(current))
        m_paths.append(current);
    ShowPaths(current);

    connect(m_form.openOther, &QPushButton::clicked, this, &CPrintWizPageCustom::OpenOtherFile);
    connect(m_form.createNew, &QPushButton::clicked, this, &CPrintWizPageCustom::CreateLayout);
    connect(m_form.edit, &QPushButton::clicked, this, &CPrintWizPageCustom::EditChosen);
    connect(m_form.layouts, &QListWidget::itemDoubleClicked, this, &CPrintWizPageCustom::EditChosen);
}

void CPrintWizPageCustom::OnSetActive()
{
    if (m_paths.isEmpty())
        QMetaObject::invokeMethod(this, &CPrintWizPageCustom::CreateLayout, Qt::QueuedConnection);
}

bool CPrintWizPageCustom::validatePage()
{
    m_settings.customLayout = ChosenPath();
    if (!m_settings.customLayout.isEmpty())
        Choose(m_settings.customLayout);
    WriteRememberedLayouts(m_paths);
    return true;
}

QString CPrintWizPageCustom::ChosenPath() const
{
    return m_paths.value(m_form.layouts->currentRow());
}

void CPrintWizPageCustom::ShowPaths(const QString& chosen)
{
    m_form.layouts->clear();
    for (const QString& path : m_paths)
        m_form.layouts->addItem(ShownPath(path));
    m_form.layouts->setCurrentRow(std::max(0, static_cast<int>(m_paths.indexOf(chosen))));
    m_form.edit->setDisabled(m_paths.isEmpty());
}

void CPrintWizPageCustom::Choose(const QString& path)
{
    m_paths.removeAll(path);
    m_paths.prepend(path);
    ShowPaths(path);
}

void CPrintWizPageCustom::OpenOtherFile()
{
    if (const auto path = AskOpenFileName(LayoutFileDialogOptions(this));
        path && OpenLayoutDocument(m_job, *path))
        Choose(*path);
}

void CPrintWizPageCustom::CreateLayout()
{
    Edit(*NewLayoutDocument(m_job));
}

void CPrintWizPageCustom::EditChosen()
{
    if (const auto document = OpenLayoutDocument(m_job, ChosenPath()))
        Edit(*document);
}

void CPrintWizPageCustom::Edit(CCPDoc& document)
{
    RunLayoutEditor(document, this);
    if (document.WasSaved())
        Choose(document.Path());
}

} // namespace

CTSWizPage* NewCustomPage(PrintWizardState& state)
{
    return new CPrintWizPageCustom(state);
}

} // namespace tessaly
