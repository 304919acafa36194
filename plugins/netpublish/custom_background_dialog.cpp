#include "plugins/netpublish/custom_background_dialog.h"

#include "platform/imaging/codec.h"
#include "plugins/framework/plugin_wizard.h"
#include "plugins/netpublish/strings.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/file_names.h"
#include "shared/support/resource_library.h"
#include "ui_custom_background_dialog.h"

namespace tessaly {

bool IsBackgroundImage(const QString& path)
{
    try {
        return imaging::ReadFileInfoAt(path).format != imaging::Format::Unknown;
    } catch (const imaging::Failure&) {
        return false;
    }
}

CDlgCustomBackground::CDlgCustomBackground(const CustomBackground& values, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CustomBackgroundDialog>())
{
    m_ui->setupUi(this);
    m_ui->file->setText(values.file);
    m_ui->bold->setChecked(values.bold);
    m_ui->textColor->SetColor(values.textColor);
    m_ui->linkColor->SetColor(values.linkColor);
    m_ui->visitedLinkColor->SetColor(values.visitedLinkColor);
    connect(m_ui->browse, &QPushButton::clicked, this, &CDlgCustomBackground::Browse);
}

CDlgCustomBackground::~CDlgCustomBackground() = default;

CustomBackground CDlgCustomBackground::Values() const
{
    return {.file = m_ui->file->text().trimmed(),
            .bold = m_ui->bold->isChecked(),
            .textColor = m_ui->textColor->Color(),
            .linkColor = m_ui->linkColor->Color(),
            .visitedLinkColor = m_ui->visitedLinkColor->Color()};
}

void CDlgCustomBackground::accept()
{
    const QString file = Values().file;
    if (!file.isEmpty() && !IsBackgroundImage(file)) {
        RefuseEntry(*m_ui->file, FormatString(plugin_ids::InvalidBackground, {ShownPath(file)}));
        return;
    }
    QDialog::accept();
}

void CDlgCustomBackground::Browse()
{
    const auto chosen = AskOpenFileName(
        {.filter = LoadString(plugin_ids::ImageFilesFilter), .path = m_ui->file->text(), .parent = this});
    if (chosen) {
        m_ui->file->setText(*chosen);
        m_ui->file->setFocus();
    }
}

} // namespace tessaly
