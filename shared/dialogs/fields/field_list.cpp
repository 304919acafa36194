#include "shared/dialogs/fields/field_list.h"

#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "ui_data_fields_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kDataFieldsTopic{17772};
constexpr char kCountName[] = "Num";

QString FieldValueName(int index)
{
    return "Field" + QString::number(index);
}

class CDlgDataFields : public QDialog {
public:
    CDlgDataFields(const CFieldList& list, const CFieldNameMap& names, QWidget* parent) : QDialog(parent)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kDataFieldsTopic);
        m_ui.editor->Edit(list, names);
    }

    const CFieldList& List() const { return m_ui.editor->List(); }

private:
    Ui::DataFieldsDialog m_ui;
};

} // namespace

bool CFieldList::LoadProfile(const QString& section)
{
    const SettingsFile profile = Profile();
    const int count = profile.GetInt(section, kCountName, -1);
    if (count < 0)
        return false;

    ids.clear();
    for (int i = 0; i < std::min(count, kDataFieldCount) && ids.size() < maxCount; ++i) {
        const auto id = static_cast<DataFieldId>(profile.GetInt(section, FieldValueName(i), -1));
        if (IsDataField(id))
            ids << id;
    }
    return true;
}

void CFieldList::SaveProfile(const QString& section) const
{
    const SettingsFile profile = Profile();
    profile.WriteInt(section, kCountName, ids.size());
    for (int i = 0; i < ids.size(); ++i)
        profile.WriteInt(section, FieldValueName(i), static_cast<int>(ids[i]));
}

bool CFieldList::DoDataFieldsDialog(const CFieldNameMap& names, QWidget* parent)
{
    CDlgDataFields dialog(*this, names, parent ? parent : DialogOwner());
    if (dialog.exec() != QDialog::Accepted || dialog.List() == *this)
        return false;
    *this = dialog.List();
    return true;
}

} // namespace tessaly
