#include "shelf/operations/shelf_commands.h"

#include "resources/strings/shelves.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_new_shelf_dialog.h"
#include "ui_rename_shelf_dialog.h"

#include <QPushButton>

namespace tessaly {
namespace {

constexpr HelpTopic kNewShelfTopic{17763};
constexpr HelpTopic kRenameShelfTopic{17774};

/// Stays open until the name is one that no shelf has.
template <typename Form>
class ShelfNameDialog : public QDialog {
public:
    ShelfNameDialog(CShelfSet shelves, const QString& name, HelpTopic topic, QWidget* parent)
        : QDialog(parent), m_shelves(shelves)
    {
        m_ui.setupUi(this);
        m_ui.name->setText(name);
        m_ui.name->selectAll();
        ConnectHelp(*this, topic);
    }

    void SetAcceptText(const QString& text) { m_ui.buttons->button(QDialogButtonBox::Ok)->setText(text); }
    QString Name() const { return m_ui.name->text(); }

    void accept() override
    {
        if (m_shelves.CheckNameIsFree(Name()))
            return QDialog::accept();
        m_ui.name->setFocus();
        m_ui.name->selectAll();
    }

private:
    Form m_ui;
    CShelfSet m_shelves;
};

} // namespace

bool OnNewShelf(CShelfDoc& doc, QWidget* parent)
{
    if (!doc.IsOpen())
        return false;
    const CShelfSet shelves(doc.Database());
    ShelfNameDialog<Ui::NewShelfDialog> dialog(shelves, shelves.MakeUniqueShelfName().value_or(QString()),
                                               kNewShelfTopic, parent);
    dialog.SetAcceptText(LoadString(ids::CreateShelfButton));
    const auto shelfId =
        dialog.exec() == QDialog::Accepted ? doc.Shelves().AddShelf(dialog.Name()) : std::nullopt;
    if (shelfId)
        doc.SelectShelf(*shelfId);
    return shelfId.has_value();
}

bool RenameShelf(CShelfDoc& doc, const QString& shelfId, QWidget* parent)
{
    const CShelfItem* shelf = doc.Shelves().At(doc.Shelves().IndexOf(shelfId));
    if (!shelf || shelfId.isEmpty())
        return false;
    ShelfNameDialog<Ui::RenameShelfDialog> dialog(CShelfSet(doc.Database()), shelf->name, kRenameShelfTopic,
                                                  parent);
    return dialog.exec() == QDialog::Accepted && doc.Shelves().RenameShelf(shelfId, dialog.Name());
}

} // namespace tessaly
