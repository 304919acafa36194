// The two pages that divide the paper into cells: by a grid of the user's, or by a sheet of photo paper.

#include "printing/core/fit_checks.h"
#include "printing/core/paper_templates.h"
#include "printing/wizard/grid_dialogs.h"
#include "printing/wizard/wizard_page.h"
#include "resources/strings/print_layouts.h"
#include "shared/support/measurements.h"
#include "shared/support/resource_library.h"
#include "ui_print_kodak_page.h"
#include "ui_print_layout_page.h"

namespace tessaly {
namespace {

constexpr int kColumnGap = 12;
constexpr PageGrid kOnePicture{.across = 1, .down = 1};
constexpr PageGrid kFourPictures{.across = 2, .down = 2};

PageGrid ManySmallPictures(const std::optional<PageMetrics>& page)
{
    constexpr QSize kCell(1872, 2592);
    PageGrid grid{.across = 5, .down = 5, .spacing = {144, 144}};
    if (page) {
        const QSize room = page->PaperInTwips().shrunkBy(grid.margins);
        grid.across = std::max(1, room.width() / kCell.width());
        grid.down = std::max(1, room.height() / kCell.height());
    }
    return grid;
}

QString DescribeGrid(const PageGrid& grid)
{
    if (grid.CellsPerPage() == 1)
        return LoadString(ids::OnePicturePerPage);
    return FormatString(ids::PicturesPerPage, {QString::number(grid.across), QString::number(grid.down),
                                               QString::number(grid.CellsPerPage())});
}

class CPrintWizPageLayout : public PrintWizardPage {
public:
    explicit CPrintWizPageLayout(PrintWizardState& state) : PrintWizardPage(state, PrintPageId::Options)
    {
        SetUpForm(m_form);
        connect(m_form.one, &QRadioButton::clicked, this, [this] { SetGrid(kOnePicture); });
        connect(m_form.four, &QRadioButton::clicked, this, [this] { SetGrid(kFourPictures); });
        connect(m_form.many, &QRadioButton::clicked, this,
                [this] { SetGrid(ManySmallPictures(m_job.Page())); });
        connect(m_form.other, &QRadioButton::clicked, this, &CPrintWizPageLayout::Customize);
        connect(m_form.customize, &QPushButton::clicked, this, &CPrintWizPageLayout::Customize);
    }

    /// The paper, or the margins that a report shares, may have changed since the last visit.
    void OnSetActive() override { ShowChoice(); }

private:
    void SetGrid(const PageGrid& grid)
    {
        m_settings.grid = grid;
        m_form.current->setText(DescribeGrid(grid));
    }

    void ShowChoice()
    {
        const PageGrid& grid = m_settings.grid;
        if (grid == kOnePicture)
            m_form.one->setChecked(true);
        else if (grid == kFourPictures)
            m_form.four->setChecked(true);
        else if (!m_form.many->isChecked() || grid != ManySmallPictures(m_job.Page()))
            m_form.other->setChecked(true);
        m_form.current->setText(DescribeGrid(grid));
    }

    void Customize()
    {
        if (auto grid = AskPageGrid(m_settings.grid, this)) {
            CheckLayoutFits(*grid, m_job.Page());
            m_settings.grid = *grid;
            ShowChoice();
        }
    }

    Ui::PrintLayoutPage m_form;
};

class CPrintWizPageKodak : public PrintWizardPage {
public:
    explicit CPrintWizPageKodak(PrintWizardState& state) : PrintWizardPage(state, PrintPageId::Options)
    {
        SetUpForm(m_form);
        QTreeWidget& list = *m_form.templates;
        for (int index = 0; index < kPaperTemplateCount; ++index)
            list.addTopLevelItem(new QTreeWidgetItem(TemplateDescription(index)));
        for (int column = 0; column + 1 < list.columnCount(); ++column) {
            list.resizeColumnToContents(column);
            list.setColumnWidth(column, list.columnWidth(column) + kColumnGap);
        }
        list.header()->resizeSection(list.columnCount() - 1, 0); // it stretches over the rest
        list.setCurrentItem(list.topLevelItem(m_settings.paperTemplate));
        ShowMeasurement(*m_form.left, m_settings.templateAdjustment.x());
        ShowMeasurement(*m_form.top, m_settings.templateAdjustment.y());

        // Queued, so that the warning doesn't open in the middle of the list's handling of a click.
        connect(&list, &QTreeWidget::itemSelectionChanged, this, &CPrintWizPageKodak::TakeTemplate,
                Qt::QueuedConnection);
    }

    bool validatePage() override
    {
        const auto left = ReadMeasurement(*m_form.left, Lengths::Any);
        const auto top = left ? ReadMeasurement(*m_form.top, Lengths::Any) : std::nullopt;
        if (!top)
            return false;
        m_settings.templateAdjustment = {*left, *top};
        TakeTemplate();
        return true;
    }

private:
    void TakeTemplate()
    {
        m_settings.paperTemplate = m_form.templates->currentIndex().row();
        CheckTemplateSheet(m_settings.paperTemplate, m_job.Page());
    }

    Ui::PrintKodakPage m_form;
};

} // namespace

CTSWizPage* NewLayoutPage(PrintWizardState& state)
{
    return new CPrintWizPageLayout(state);
}

CTSWizPage* NewKodakPage(PrintWizardState& state)
{
    return new CPrintWizPageKodak(state);
}

} // namespace tessaly
