#include "shared/support/warning_dialog.h"

#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "ui_warning_dialog.h"

#include <QStyle>

namespace tessaly {
namespace {

constexpr char kSection[] = "TempWarnings";

} // namespace

CDlgWarning::CDlgWarning(StringId message, StringId checkText, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::WarningDialog>())
{
    m_ui->setupUi(this);
    setWindowTitle(QApplication::applicationName());
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    m_ui->icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize));
    m_ui->message->setText(LoadString(message));
    if (checkText != StringId::None)
        m_ui->switchOff->setText(LoadString(checkText));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

CDlgWarning::~CDlgWarning() = default;

bool CDlgWarning::IsSwitchedOff() const
{
    return m_ui->switchOff->isChecked();
}

bool ShowWarningOnce(const QString& key, StringId message, StringId checkText)
{
    if (Profile().GetBool(kSection, key, false))
        return false;
    CDlgWarning dialog(message, checkText, DialogOwner());
    if (dialog.exec() == QDialog::Accepted && dialog.IsSwitchedOff())
        Profile().WriteInt(kSection, key, 1);
    return true;
}

} // namespace tessaly
