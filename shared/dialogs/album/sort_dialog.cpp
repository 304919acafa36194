#include "shared/dialogs/album/sort_dialog.h"

#include "shared/dialogs/fields/field_choosers.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "ui_sort_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kSortTopic{17775};
constexpr char kSection[] = "Sorting";
constexpr char kFieldName[] = "SortField";
constexpr char kOrderName[] = "SortOrder";

class CDlgSortAlbum : public QDialog {
public:
    CDlgSortAlbum(const CFieldNameMap& names, SortChoice choice, QWidget* parent) : QDialog(parent)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kSortTopic);
        FillFieldList(names, *m_ui.fields, FieldChoice{.withoutMemo = true});
        if (const int row = static_cast<int>(choice.field); m_ui.fields->item(row))
            m_ui.fields->setCurrentRow(row);
        (choice.order == SortOrder::Descending ? m_ui.descending : m_ui.ascending)->setChecked(true);
        connect(m_ui.fields, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    }

    SortChoice Choice() const
    {
        return {GetSelectedField(*m_ui.fields).value_or(DataFieldId::Name),
                m_ui.descending->isChecked() ? SortOrder::Descending : SortOrder::Ascending};
    }

private:
    Ui::SortDialog m_ui;
};

} // namespace

std::optional<SortChoice> DoSortAlbumDialog(const CFieldNameMap& names, QWidget* parent)
{
    const SettingsFile profile = Profile();
    const SortChoice last{static_cast<DataFieldId>(profile.GetInt(kSection, kFieldName, 0)),
                          static_cast<SortOrder>(profile.GetInt(kSection, kOrderName, 0))};
    CDlgSortAlbum dialog(names, last, parent ? parent : DialogOwner());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    const SortChoice choice = dialog.Choice();
    profile.WriteInt(kSection, kFieldName, static_cast<int>(choice.field));
    profile.WriteInt(kSection, kOrderName, static_cast<int>(choice.order));
    return choice;
}

} // namespace tessaly
