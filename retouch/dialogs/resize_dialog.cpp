#include "retouch/dialogs/resize_dialog.h"

#include "resources/strings/retouch.h"
#include "shared/support/geometry.h"
#include "shared/support/help.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "ui_resize_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kResizeTopic{139};
constexpr char kSection[] = "Resize";
constexpr char kKeepProportions[] = "KeepAspectRatio";
constexpr int kMinLength = 1;
constexpr int kMaxLength = 32000;

bool IsValidLength(int length)
{
    return length >= kMinLength && length <= kMaxLength;
}

} // namespace

CDlgResize::CDlgResize(QSize oldSize, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<::Ui::ResizeDialog>()), m_oldSize(oldSize)
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kResizeTopic);
    m_ui->keepProportions->setChecked(Profile().GetBool(kSection, kKeepProportions, true));
    m_ui->width->setText(QString::number(oldSize.width()));
    m_ui->height->setText(QString::number(oldSize.height()));
    m_ui->width->selectAll();

    connect(m_ui->width, &QLineEdit::textEdited, this, &CDlgResize::FollowWidth);
    connect(m_ui->height, &QLineEdit::textEdited, this, &CDlgResize::FollowHeight);
    connect(m_ui->keepProportions, &QCheckBox::toggled, this, &CDlgResize::FollowWidth);
}

CDlgResize::~CDlgResize() = default;

QSize CDlgResize::NewSize() const
{
    return {m_ui->width->text().toInt(), m_ui->height->text().toInt()};
}

void CDlgResize::FollowWidth()
{
    Follow(*m_ui->width, m_oldSize.width(), *m_ui->height, m_oldSize.height());
}

void CDlgResize::FollowHeight()
{
    Follow(*m_ui->height, m_oldSize.height(), *m_ui->width, m_oldSize.width());
}

void CDlgResize::Follow(const QLineEdit& edited, int oldEdited, QLineEdit& other, int oldOther)
{
    if (!m_ui->keepProportions->isChecked())
        return;
    const int length = edited.text().toInt();
    const int otherLength = MulDiv(length, oldOther, oldEdited);
    if (edited.text().isEmpty())
        other.clear();
    else if (IsValidLength(length) && IsValidLength(otherLength))
        other.setText(QString::number(otherLength));
}

void CDlgResize::accept()
{
    for (QLineEdit* box : {m_ui->width, m_ui->height}) {
        if (IsValidLength(box->text().toInt()))
            continue;
        ShowMessageBox(FormatString(ids::EnterIntegerBetween,
                                    {QString::number(kMinLength), QString::number(kMaxLength)}));
        box->setFocus();
        box->selectAll();
        return;
    }
    Profile().WriteInt(kSection, kKeepProportions, m_ui->keepProportions->isChecked());
    QDialog::accept();
}

} // namespace tessaly
