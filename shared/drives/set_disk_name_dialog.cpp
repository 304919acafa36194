#include "shared/drives/set_disk_name_dialog.h"

#include "resources/strings/drives.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_set_disk_name_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kHelpTopic{17806};

} // namespace

CDlgSetDiskName::CDlgSetDiskName(const QString& root, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SetDiskNameDialog>())
{
    m_ui->setupUi(this);
    m_ui->message->setText(FormatString(ids::DiskHasNoName, {root}));
    m_ui->name->setFocus();
    connect(m_ui->name, &QLineEdit::textEdited, this, [this] { m_ui->setName->setChecked(true); });
    ConnectHelp(*this, kHelpTopic);
}

CDlgSetDiskName::~CDlgSetDiskName() = default;

std::optional<QString> CDlgSetDiskName::Name() const
{
    const QString name = m_ui->name->text().trimmed();
    return m_ui->setName->isChecked() && !name.isEmpty() ? std::optional(name) : std::nullopt;
}

bool CDlgSetDiskName::NeverShowAgain() const
{
    return m_ui->neverShow->isChecked();
}

} // namespace tessaly
