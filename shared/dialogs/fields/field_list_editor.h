#pragma once

#include "shared/dialogs/fields/field_list.h"

#include <QWidget>

#include <memory>

namespace Ui {
class FieldListEditor;
}

namespace tessaly {

/// A copy of a field list, with the buttons that add, remove and reorder its fields.
class FieldListEditor : public QWidget {
    Q_OBJECT

public:
    explicit FieldListEditor(QWidget* parent = nullptr);
    ~FieldListEditor() override;

    void Edit(const CFieldList& list, const CFieldNameMap& names);
    const CFieldList& List() const { return m_list; }

signals:
    void Changed();

private:
    void AddField();
    void RemoveSelected();
    void MoveUp();
    void MoveDown();
    void FillListBox(int selectedRow);
    void ShowChange(int selectedRow);
    void EnableButtons();

    std::unique_ptr<Ui::FieldListEditor> m_ui;
    CFieldList m_list;
    CFieldNameMap m_names;
};

} // namespace tessaly
