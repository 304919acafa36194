#include "shared/dialogs/fields/field_choosers.h"

#include "resources/strings/fields.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "ui_select_field_dialog.h"
#include "ui_select_fields_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kSelectFieldTopic{1036};
constexpr HelpTopic kSelectFieldsTopic{17769};

DataFieldId FieldOf(const QListWidgetItem& item)
{
    return static_cast<DataFieldId>(item.data(Qt::UserRole).toInt());
}

class CDlgSelectDataField : public QDialog {
public:
    CDlgSelectDataField(const CFieldNameMap& names, FieldChoice choice, QWidget* parent) : QDialog(parent)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kSelectFieldTopic);
        FillFieldList(names, *m_ui.fields, choice);
        connect(m_ui.fields, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    }

    DataFieldId Field() const { return GetSelectedField(*m_ui.fields).value_or(DataFieldId::Name); }

private:
    Ui::SelectFieldDialog m_ui;
};

class CDlgSelectDataFields : public QDialog {
public:
    CDlgSelectDataFields(const CFieldNameMap& names, FieldChoice choice, const DataFieldIds& checked,
                         int maxCount, QWidget* parent)
        : QDialog(parent), m_maxCount(maxCount)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kSelectFieldsTopic);
        FillFieldList(names, *m_ui.fields, choice);
        for (QListWidgetItem* item : Items())
            item->setCheckState(checked.contains(FieldOf(*item)) ? Qt::Checked : Qt::Unchecked);
        if (choice.allFieldsEntry)
            connect(m_ui.fields, &QListWidget::itemChanged, this, &CDlgSelectDataFields::KeepAllFieldsTrue);
    }

    DataFieldIds Fields() const
    {
        DataFieldIds ids;
        for (const QListWidgetItem* item : Items()) {
            if (item->checkState() == Qt::Checked)
                ids << FieldOf(*item);
        }
        return ids.contains(DataFieldId::All) ? DataFieldIds(kDataFields.begin(), kDataFields.end()) : ids;
    }

    void accept() override
    {
        if (Fields().size() > m_maxCount)
            ReportMessageNumber(ids::TooManyFields, m_maxCount);
        else
            QDialog::accept();
    }

private:
    QList<QListWidgetItem*> Items() const { return m_ui.fields->findItems({}, Qt::MatchContains); }

    void KeepAllFieldsTrue(const QListWidgetItem* changed)
    {
        const bool isAllFields = FieldOf(*changed) == DataFieldId::All;
        if (isAllFields && changed->checkState() == Qt::Checked) {
            for (QListWidgetItem* item : Items())
                item->setCheckState(Qt::Checked);
        } else if (!isAllFields && changed->checkState() == Qt::Unchecked) {
            m_ui.fields->item(0)->setCheckState(Qt::Unchecked);
        }
    }

    Ui::SelectFieldsDialog m_ui;
    int m_maxCount;
};

} // namespace

void FillFieldList(const CFieldNameMap& names, QListWidget& list, FieldChoice choice)
{
    DataFieldIds ids;
    if (choice.allFieldsEntry)
        ids << DataFieldId::All;
    for (const DataFieldId id : kDataFields) {
        const bool leftOut = (choice.userFieldsOnly && id < DataFieldId::Description) ||
                             (choice.withoutMemo && id == DataFieldId::Memo1);
        if (!leftOut)
            ids << id;
    }
    FillFieldList(names, list, ids);
}

void FillFieldList(const CFieldNameMap& names, QListWidget& list, const DataFieldIds& ids)
{
    list.clear();
    for (const DataFieldId id : ids) {
        auto* item = new QListWidgetItem(names.GetFieldName(id), &list);
        item->setData(Qt::UserRole, static_cast<int>(id));
    }
    list.setCurrentRow(0);
}

std::optional<DataFieldId> GetSelectedField(const QListWidget& list)
{
    const QListWidgetItem* item = list.selectedItems().value(0);
    return item ? std::optional(FieldOf(*item)) : std::nullopt;
}

std::optional<DataFieldId> SelectDataField(const CFieldNameMap& names, FieldChoice choice, QWidget* parent)
{
    CDlgSelectDataField dialog(names, choice, parent ? parent : DialogOwner());
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Field()) : std::nullopt;
}

std::optional<DataFieldIds> SelectDataFields(const CFieldNameMap& names, FieldChoice choice,
                                             const DataFieldIds& checked, int maxCount, QWidget* parent)
{
    CDlgSelectDataFields dialog(names, choice, checked, maxCount, parent ? parent : DialogOwner());
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Fields()) : std::nullopt;
}

} // namespace tessaly
