#include "plugins/netpublish/web_wiz_pages.h"

#include "plugins/framework/host_calls.h"
#include "plugins/netpublish/server_entries.h"
#include "plugins/netpublish/strings.h"
#include "shared/support/resource_library.h"
#include "ui_web_wiz_page_finish.h"
#include "ui_web_wiz_page_publish1.h"
#include "ui_web_wiz_page_publish2.h"
#include "ui_web_wiz_page_select.h"
#include "ui_web_wiz_page_title.h"

namespace tessaly {

namespace {

constexpr char kWizardPicture[] = "netpublish/wizard";

} // namespace

CWebWizPageSelect::CWebWizPageSelect(const CWebPublishSettings& settings, std::optional<int> selectedCount)
    : m_ui(std::make_unique<Ui::WebWizPageSelect>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    (settings.selectAll ? m_ui->allPictures : m_ui->selectedPictures)->setChecked(true);
    if (selectedCount)
        m_ui->selectedCount->setText(*selectedCount == 1 ? LoadString(plugin_ids::OnePictureSelected)
                                                         : FormatString(plugin_ids::PicturesAreSelected,
                                                                        {QString::number(*selectedCount)}));
}

CWebWizPageSelect::~CWebWizPageSelect() = default;

void CWebWizPageSelect::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.selectAll = m_ui->allPictures->isChecked();
}

CWebWizPageTitle::CWebWizPageTitle(const CWebPublishSettings& settings)
    : m_ui(std::make_unique<Ui::WebWizPageTitle>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    m_ui->title->setText(settings.title);
    m_ui->description->setPlainText(settings.description);
}

CWebWizPageTitle::~CWebWizPageTitle() = default;

void CWebWizPageTitle::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.title = m_ui->title->text();
    settings.description = m_ui->description->toPlainText();
}

CWebWizPagePublish1::CWebWizPagePublish1(const CWebPublishSettings& settings)
    : m_ui(std::make_unique<Ui::WebWizPagePublish1>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    m_ui->publishFtp->setChecked(settings.publishFtp);
}

CWebWizPagePublish1::~CWebWizPagePublish1() = default;

void CWebWizPagePublish1::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.publishFtp = m_ui->publishFtp->isChecked();
}

int CWebWizPagePublish1::nextId() const
{
    // Going back follows the pages that were shown, so Back from the last page comes here too.
    return m_ui->publishFtp->isChecked() || m_finishPage < 0 ? CPlugInWizPage::nextId() : m_finishPage;
}

CWebWizPagePublish2::CWebWizPagePublish2(const CWebPublishSettings& settings)
    : m_ui(std::make_unique<Ui::WebWizPagePublish2>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    const ServerEntries entries = ProposeServerEntries(settings);
    m_ui->ftpAddress->setText(entries.ftpAddress);
    m_ui->ftpUser->setText(entries.ftpUser);
    m_ui->httpAddress->setText(entries.httpAddress);
}

CWebWizPagePublish2::~CWebWizPagePublish2() = default;

void CWebWizPagePublish2::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.ftpAddress = m_ui->ftpAddress->text();
    settings.ftpUser = m_ui->ftpUser->text();
    settings.ftpPassword = m_ui->ftpPassword->text();
    settings.httpAddress = m_ui->httpAddress->text();
}

CWebWizPageFinish::CWebWizPageFinish(const CWebPublishSettings& settings)
    : m_ui(std::make_unique<Ui::WebWizPageFinish>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    m_ui->viewWithBrowser->setChecked(settings.viewWithBrowser);
    m_ui->makeShortcut->setChecked(settings.makeShortcut);
}

CWebWizPageFinish::~CWebWizPageFinish() = default;

void CWebWizPageFinish::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.viewWithBrowser = m_ui->viewWithBrowser->isChecked();
    settings.makeShortcut = m_ui->makeShortcut->isChecked();
}

} // namespace tessaly
