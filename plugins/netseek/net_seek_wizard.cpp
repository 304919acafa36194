#include "plugins/netseek/net_seek_wizard.h"

#include "plugins/netseek/net_seek_parms.h"
#include "plugins/netseek/strings.h"
#include "plugins/websource/limits_page.h"
#include "plugins/websource/web_album_page.h"
#include "plugins/websource/web_source_wizard.h"
#include "shared/support/resource_library.h"
#include "ui_net_seek_keywords_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kSearchTopic{12008};

class CKeywordsPage : public CPlugInWizPage {
public:
    explicit CKeywordsPage(const CNetSeekParms& parms)
    {
        SetUpForm(m_ui);
        m_ui.keywords->setText(parms.keywords);
        m_ui.allKeywords->setChecked(parms.findAll);
        m_ui.checkUpdates->setChecked(parms.checkUpdates);
    }

    bool validatePage() override
    {
        m_ui.keywords->setText(TrimmedAtEnd(m_ui.keywords->text()));
        return !m_ui.keywords->text().isEmpty() ||
               RefuseEntry(*m_ui.keywords, LoadString(plugin_ids::EnterKeywords));
    }

    void TakeAnswers(CNetSeekParms& parms) const
    {
        parms.keywords = m_ui.keywords->text();
        parms.findAll = m_ui.allKeywords->isChecked();
        parms.checkUpdates = m_ui.checkUpdates->isChecked();
    }

private:
    Ui::NetSeekKeywordsPage m_ui;
};

} // namespace

Answer<PIConfiguration> RunNetSeekWizard(const PITargetOffer& offer, QWidget* owner)
{
    CNetSeekParms parms;
    parms.Load();
    CWebSourceWizard wizard(LoadString(plugin_ids::Caption), kSearchTopic, owner);
    const auto& keywords = wizard.AddPage<CKeywordsPage>(parms);
    const auto& limits = wizard.AddPage<CLimitsPage>(parms.limits);
    const StoragePanel& storage = wizard.AddPage<CWebAlbumPage>(offer, parms).Storage();
    wizard.SetPicture("netseek/wizard");
    wizard.SetFinishText(LoadString(plugin_ids::StartSearch));
    if (!wizard.Run())
        return E_ABORT;

    keywords.TakeAnswers(parms);
    parms.limits = limits.Limits();
    parms.SetStorage(storage.Options());
    parms.Save();
    return storage.Configuration(FormatString(plugin_ids::ResultsOfSearch, {parms.keywords}), parms.ToMap());
}

} // namespace tessaly
