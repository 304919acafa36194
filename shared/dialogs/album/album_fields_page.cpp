#include "shared/dialogs/album/album_fields_page.h"

#include "resources/strings/fields.h"
#include "shared/dialogs/fields/field_choosers.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_album_fields_page.h"
#include "ui_field_name_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kFieldNameTopic{1034};

class FieldNameDialog : public QDialog {
public:
    FieldNameDialog(const QString& name, QWidget* parent) : QDialog(parent)
    {
        m_ui.setupUi(this);
        ConnectHelp(*this, kFieldNameTopic);
        m_ui.name->setText(name);
        m_ui.name->selectAll();
    }

    QString Name() const { return m_ui.name->text(); }

    void accept() override
    {
        // A trailing colon is not kept, so a lone one would leave no name.
        if (!Name().isEmpty() && Name() != ":") {
            QDialog::accept();
            return;
        }
        ShowMessageBox(LoadString(ids::EnterFieldName));
        m_ui.name->setFocus();
    }

private:
    Ui::FieldNameDialog m_ui;
};

} // namespace

CAlbumFieldsPage::CAlbumFieldsPage(CFieldNameMap& names)
    : m_ui(std::make_unique<Ui::AlbumFieldsPage>()), m_names(names)
{
    m_ui->setupUi(this);
    FillList();
    connect(m_ui->changeName, &QPushButton::clicked, this, &CAlbumFieldsPage::ChangeName);
    connect(m_ui->fields, &QListWidget::itemDoubleClicked, this, &CAlbumFieldsPage::ChangeName);
    connect(m_ui->useDefaults, &QPushButton::clicked, this, &CAlbumFieldsPage::UseDefaults);
    connect(m_ui->changeDefaults, &QPushButton::clicked, this, &CAlbumFieldsPage::ChangeDefaults);
}

CAlbumFieldsPage::~CAlbumFieldsPage() = default;

void CAlbumFieldsPage::FillList()
{
    FillFieldList(m_names, *m_ui->fields, FieldChoice{.userFieldsOnly = true});
}

void CAlbumFieldsPage::ChangeName()
{
    const auto field = GetSelectedField(*m_ui->fields);
    if (!field)
        return;
    FieldNameDialog dialog(m_names.GetFieldName(*field), this);
    if (dialog.exec() != QDialog::Accepted || !m_names.SetFieldName(*field, dialog.Name()))
        return;
    m_ui->fields->selectedItems().first()->setText(m_names.GetFieldName(*field));
    m_namesChanged = true;
    emit CancelToClose();
}

void CAlbumFieldsPage::UseDefaults()
{
    if (!m_names.UseDefaults())
        return;
    FillList();
    m_namesChanged = true;
    emit CancelToClose();
}

void CAlbumFieldsPage::ChangeDefaults()
{
    if (!m_names.SaveAsDefaults())
        return;
    m_defaultsChanged = true;
    emit CancelToClose();
}

} // namespace tessaly
