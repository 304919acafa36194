#include "shared/dialogs/database/select_database.h"

#include "resources/strings/database.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"
#include "ui_select_database_dialog.h"

namespace tessaly {
namespace {

class CDlgSelectDatabase : public QDialog {
public:
    CDlgSelectDatabase(QStringList& recent, RemoveButton remove, QWidget* parent)
        : QDialog(parent), m_recent(recent)
    {
        m_ui.setupUi(this);
        m_ui.remove->setVisible(remove == RemoveButton::Shown);
        for (const QString& path : recent)
            m_ui.databases->addItem(ShownPath(path));
        m_ui.databases->setCurrentRow(0);
        EnableButtons();

        connect(m_ui.databases, &QListWidget::currentRowChanged, this, &CDlgSelectDatabase::EnableButtons);
        connect(m_ui.databases, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        connect(m_ui.other, &QPushButton::clicked, this, &CDlgSelectDatabase::ChooseOther);
        connect(m_ui.remove, &QPushButton::clicked, this, &CDlgSelectDatabase::RemoveEntry);
    }

    QString Path() const { return m_other.value_or(m_recent.value(m_ui.databases->currentRow())); }

private:
    void EnableButtons()
    {
        const int row = m_ui.databases->currentRow();
        m_ui.buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0);
        m_ui.remove->setEnabled(row > 0);
    }

    void ChooseOther()
    {
        m_other = AskOpenFileName({.caption = LoadString(ids::LocateDatabase),
                                   .filter = LoadString(ids::DatabaseFilter),
                                   .path = GetMediaLibrariesFolder().value_or(QString()),
                                   .parent = this});
        if (m_other)
            accept();
    }

    void RemoveEntry()
    {
        const int row = m_ui.databases->currentRow();
        m_recent.removeAt(row);
        delete m_ui.databases->takeItem(row);
        EnableButtons();
    }

    Ui::SelectDatabaseDialog m_ui;
    QStringList& m_recent;
    std::optional<QString> m_other;
};

} // namespace

std::optional<QString> DoSelectDatabaseDialog(QStringList& recent, RemoveButton remove, QWidget* parent)
{
    CDlgSelectDatabase dialog(recent, remove, parent);
    return dialog.exec() == QDialog::Accepted ? std::optional(dialog.Path()) : std::nullopt;
}

} // namespace tessaly
