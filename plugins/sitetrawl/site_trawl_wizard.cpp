#include "plugins/sitetrawl/site_trawl_wizard.h"

#include "plugins/inet/session.h"
#include "plugins/sitetrawl/site_trawl_parms.h"
#include "plugins/sitetrawl/strings.h"
#include "plugins/websource/limits_page.h"
#include "plugins/websource/web_album_page.h"
#include "plugins/websource/web_source_wizard.h"
#include "shared/support/resource_library.h"
#include "ui_site_trawl_links_page.h"
#include "ui_site_trawl_start_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kCrawlTopic{11008};

enum class LinkScope { None = 0, SameDirectory = 1, SameServer = 2, Anywhere = 3 };

class CStartPage : public CPlugInWizPage {
public:
    explicit CStartPage(const CSiteTrawlParms& parms)
    {
        SetUpForm(m_ui);
        m_ui.url->setText(parms.url);
        m_ui.checkUpdates->setChecked(parms.checkUpdates);
    }

    bool validatePage() override
    {
        m_ui.url->setText(TrimmedAtEnd(m_ui.url->text()));
        return !m_ui.url->text().isEmpty() || RefuseEntry(*m_ui.url, LoadString(plugin_ids::EnterUrl));
    }

    void TakeAnswers(CSiteTrawlParms& parms) const
    {
        parms.url = m_ui.url->text();
        parms.checkUpdates = m_ui.checkUpdates->isChecked();
    }

private:
    Ui::SiteTrawlStartPage m_ui;
};

class CLinksPage : public CPlugInWizPage {
public:
    explicit CLinksPage(const CSiteTrawlParms& parms)
    {
        SetUpForm(m_ui);
        Button(ScopeOf(parms)).setChecked(true);
    }

    void TakeAnswers(CSiteTrawlParms& parms) const
    {
        const LinkScope scope = m_ui.noLinks->isChecked()         ? LinkScope::None
                                : m_ui.sameDirectory->isChecked() ? LinkScope::SameDirectory
                                : m_ui.sameServer->isChecked()    ? LinkScope::SameServer
                                                                  : LinkScope::Anywhere;
        parms.followLinks = scope != LinkScope::None;
        parms.searchOnHost = scope == LinkScope::SameDirectory || scope == LinkScope::SameServer;
        parms.searchInDir = scope == LinkScope::SameDirectory;
    }

private:
    static LinkScope ScopeOf(const CSiteTrawlParms& parms)
    {
        if (!parms.followLinks)
            return LinkScope::None;
        if (parms.searchInDir)
            return LinkScope::SameDirectory;
        return parms.searchOnHost ? LinkScope::SameServer : LinkScope::Anywhere;
    }

    QRadioButton& Button(LinkScope scope)
    {
        switch (scope) {
        case LinkScope::None:
            return *m_ui.noLinks;
        case LinkScope::SameDirectory:
            return *m_ui.sameDirectory;
        case LinkScope::SameServer:
            return *m_ui.sameServer;
        case LinkScope::Anywhere:
            break;
        }
        return *m_ui.anywhere;
    }

    Ui::SiteTrawlLinksPage m_ui;
};

} // namespace

Answer<PIConfiguration> RunSiteTrawlWizard(const PITargetOffer& offer, QWidget* owner)
{
    CSiteTrawlParms parms;
    parms.Load();
    CWebSourceWizard wizard(LoadString(plugin_ids::Caption), kCrawlTopic, owner);
    const auto& start = wizard.AddPage<CStartPage>(parms);
    const auto& links = wizard.AddPage<CLinksPage>(parms);
    const auto& limits = wizard.AddPage<CLimitsPage>(parms.limits);
    const StoragePanel& storage = wizard.AddPage<CWebAlbumPage>(offer, parms).Storage();
    wizard.SetPicture("sitetrawl/wizard");
    wizard.SetFinishText(LoadString(plugin_ids::StartSearch));
    if (!wizard.Run())
        return E_ABORT;

    start.TakeAnswers(parms);
    links.TakeAnswers(parms);
    parms.limits = limits.Limits();
    parms.SetStorage(storage.Options());
    parms.Save();
    return storage.Configuration(FormatString(plugin_ids::ResultsOfCrawl, {inet::WithoutPassword(parms.url)}),
                                 parms.ToMap());
}

} // namespace tessaly
