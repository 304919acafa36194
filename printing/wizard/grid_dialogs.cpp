#include "printing/wizard/grid_dialogs.h"

#include "shared/support/help.h"
#include "shared/support/measurements.h"
#include "ui_page_grid_dialog.h"
#include "ui_page_margins_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kPageLayoutTopic{17809};
constexpr HelpTopic kPageMarginsTopic{17894};

/// A dialog that OK closes only when each of its measures is sound.
template <typename Form>
class MarginsDialog : public QDialog {
public:
    MarginsDialog(HelpTopic topic, const QMargins& margins, QWidget* parent) : QDialog(parent)
    {
        form.setupUi(this);
        ConnectHelp(*this, topic);
        AddMeasure(*form.left, margins.left());
        AddMeasure(*form.right, margins.right());
        AddMeasure(*form.top, margins.top());
        AddMeasure(*form.bottom, margins.bottom());
    }

    void AddMeasure(QLineEdit& edit, int twips)
    {
        ShowMeasurement(edit, twips);
        m_measures.push_back({&edit, edit.text(), twips});
    }

    /// A text that was left alone stands for its exact length, not for the rounded one that it shows.
    int Twips(const QLineEdit* edit) const
    {
        const Field& field = *std::ranges::find(m_measures, edit, &Field::edit);
        return edit->text() == field.shown
                   ? field.twips
                   : ParseMeasurement(edit->text(), Lengths::PositiveOnly).value_or(0);
    }

    QMargins Margins() const
    {
        return {Twips(form.left), Twips(form.top), Twips(form.right), Twips(form.bottom)};
    }

    void accept() override
    {
        const auto isSound = [](const Field& field) {
            return ReadMeasurement(*field.edit, Lengths::PositiveOnly).has_value();
        };
        if (std::ranges::all_of(m_measures, isSound))
            QDialog::accept();
    }

    Form form;

private:
    struct Field {
        QLineEdit* edit;
        QString shown;
        int twips;
    };

    std::vector<Field> m_measures;
};

} // namespace

std::optional<PageGrid> AskPageGrid(const PageGrid& grid, QWidget* parent)
{
    MarginsDialog<Ui::PageGridDialog> dialog(kPageLayoutTopic, grid.margins, parent);
    const Ui::PageGridDialog& form = dialog.form;
    form.across->setValue(grid.across);
    form.down->setValue(grid.down);
    dialog.AddMeasure(*form.spacingAcross, grid.spacing.width());
    dialog.AddMeasure(*form.spacingDown, grid.spacing.height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PageGrid{.across = form.across->value(),
                    .down = form.down->value(),
                    .spacing = {dialog.Twips(form.spacingAcross), dialog.Twips(form.spacingDown)},
                    .margins = dialog.Margins()};
}

std::optional<QMargins> AskPageMargins(const QMargins& margins, QWidget* parent)
{
    MarginsDialog<Ui::PageMarginsDialog> dialog(kPageMarginsTopic, margins, parent);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Margins()) : std::nullopt;
}

} // namespace tessaly
