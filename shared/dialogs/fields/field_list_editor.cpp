#include "shared/dialogs/fields/field_list_editor.h"

#include "resources/strings/fields.h"
#include "shared/support/art.h"
#include "shared/support/messages.h"
#include "ui_field_list_editor.h"

namespace tessaly {

FieldListEditor::FieldListEditor(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::FieldListEditor>())
{
    m_ui->setupUi(this);
    m_ui->up->setIcon(Icon("go-up"));
    m_ui->down->setIcon(Icon("go-down"));
    connect(m_ui->add, &QPushButton::clicked, this, &FieldListEditor::AddField);
    connect(m_ui->remove, &QPushButton::clicked, this, &FieldListEditor::RemoveSelected);
    connect(m_ui->up, &QPushButton::clicked, this, &FieldListEditor::MoveUp);
    connect(m_ui->down, &QPushButton::clicked, this, &FieldListEditor::MoveDown);
    connect(m_ui->fields, &QListWidget::currentRowChanged, this, &FieldListEditor::EnableButtons);
}

FieldListEditor::~FieldListEditor()
{
    m_ui->fields->disconnect(this);
}

void FieldListEditor::Edit(const CFieldList& list, const CFieldNameMap& names)
{
    m_list = list;
    m_names = names;
    FillListBox(0);
}

void FieldListEditor::AddField()
{
    const int room = m_list.maxCount - m_list.ids.size();
    if (room <= 0) {
        ReportMessageNumber(ids::TooManyFields, m_list.maxCount);
        return;
    }
    const DataFieldIds added = SelectDataFields(m_names, {}, {}, room, this).value_or(DataFieldIds());
    if (added.isEmpty())
        return;

    int row = m_ui->fields->currentRow();
    for (const DataFieldId id : added)
        m_list.ids.insert(++row, id);
    ShowChange(row);
}

void FieldListEditor::RemoveSelected()
{
    const int row = m_ui->fields->currentRow();
    m_list.ids.removeAt(row);
    ShowChange(std::min<int>(row, m_list.ids.size() - 1));
}

void FieldListEditor::MoveUp()
{
    const int row = m_ui->fields->currentRow();
    m_list.ids.swapItemsAt(row, row - 1);
    ShowChange(row - 1);
}

void FieldListEditor::MoveDown()
{
    const int row = m_ui->fields->currentRow();
    m_list.ids.swapItemsAt(row, row + 1);
    ShowChange(row + 1);
}

void FieldListEditor::FillListBox(int selectedRow)
{
    FillFieldList(m_names, *m_ui->fields, m_list.ids);
    m_ui->fields->setCurrentRow(selectedRow);
    EnableButtons();
}

void FieldListEditor::ShowChange(int selectedRow)
{
    FillListBox(selectedRow);
    emit Changed();
}

void FieldListEditor::EnableButtons()
{
    const int row = m_ui->fields->currentRow();
    m_ui->remove->setEnabled(row >= 0);
    m_ui->up->setEnabled(row > 0);
    m_ui->down->setEnabled(row >= 0 && row + 1 < m_list.ids.size());
}

} // namespace tessaly
