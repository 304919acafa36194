#pragma once

#include <QDialog>

#include <memory>

class QTreeWidgetItem;

namespace Ui {
class AssociateDialog;
}

namespace tessaly {

struct PictureType;

/// Lets the user choose the picture files that the desktop opens in the editor. OK makes the changes.
class CDlgAssociate : public QDialog {
    Q_OBJECT

public:
    explicit CDlgAssociate(QWidget* parent = nullptr);
    ~CDlgAssociate() override;

    void accept() override;

private:
    struct Entry {
        QTreeWidgetItem* item;
        const PictureType* type;
        bool wasAssociated;
    };

    void CheckSameType(QTreeWidgetItem* changed);
    void ApplyChanges() const;

    std::unique_ptr<::Ui::AssociateDialog> m_ui;
    std::vector<Entry> m_entries;
};

} // namespace tessaly
