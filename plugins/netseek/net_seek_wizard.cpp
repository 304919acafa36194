#include "plugins/netseek/net_seek_wizard.h"

#include "plugins/framework/plugin_wizard.h"
#include "plugins/framework/storage_panel.h"
#include "plugins/netseek/net_seek_parms.h"
#include "plugins/netseek/strings.h"
#include "plugins/websource/limits_page.h"
#include "shared/support/resource_library.h"
#include "ui_net_seek_album_page.h"
#include "ui_net_seek_keywords_page.h"

namespace tessaly {
namespace {

constexpr HelpTopic kSearchTopic{12008};

QString TrimmedAtEnd(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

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

class CAlbumPage : public CPlugInWizPage {
public:
    CAlbumPage(const PITargetOffer& offer, const CNetSeekParms& parms)
    {
        SetUpForm(m_ui);
        m_ui.storage->Fill(offer,
                           {.storeFileRefs = parms.storeFileRefs, .storeThumbnails = parms.storeThumbnails});
    }

    bool validatePage() override { return m_ui.storage->Validate(); }
    const StoragePanel& Storage() const { return *m_ui.storage; }

private:
    Ui::NetSeekAlbumPage m_ui;
};

class CWebWizard : public CPlugInWizard {
public:
    using CPlugInWizard::CPlugInWizard;

    /// Finish on an early page takes what the later ones hold, so they are checked too; the first that
    /// refuses is shown.
    void done(int result) override
    {
        if (result == Accepted && (!validateCurrentPage() || !LaterPagesAccepted()))
            return;
        CPlugInWizard::done(result);
    }

private:
    bool LaterPagesAccepted()
    {
        int steps = 0;
        for (int id = nextId(); id >= 0; id = page(id)->nextId()) {
            ++steps;
            if (!page(id)->validatePage()) {
                while (steps-- > 0)
                    next();
                return false;
            }
        }
        return true;
    }
};

} // namespace

Answer<PIConfiguration> RunNetSeekWizard(const PITargetOffer& offer, QWidget* owner)
{
    CNetSeekParms parms;
    parms.Load();
    CWebWizard wizard(LoadString(plugin_ids::Caption), kSearchTopic, owner);
    const auto& keywords = wizard.AddPage<CKeywordsPage>(parms);
    const auto& limits = wizard.AddPage<CLimitsPage>(parms.limits);
    const StoragePanel& storage = wizard.AddPage<CAlbumPage>(offer, parms).Storage();
    wizard.SetPicture("netseek/wizard");
    wizard.SetFinishText(LoadString(plugin_ids::StartSearch));
    if (!wizard.Run())
        return E_ABORT;

    keywords.TakeAnswers(parms);
    parms.limits = limits.Limits();
    const StorageOptions options = storage.Options();
    parms.storeFileRefs = options.storeFileRefs;
    parms.storeThumbnails = options.storeThumbnails;
    parms.Save();
    return storage.Configuration(FormatString(plugin_ids::ResultsOfSearch, {parms.keywords}), parms.ToMap());
}

} // namespace tessaly
