#include "plugins/netpublish/web_wizard.h"

#include "plugins/framework/host_calls.h"
#include "plugins/netpublish/strings.h"
#include "plugins/netpublish/web_wiz_pages.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr HelpTopic kWebWizardTopic{16012};

class CWebWizard : public CPlugInWizard {
public:
    CWebWizard(const CWebPublishSettings& settings, IPlugInAlbum& album, QWidget* parent)
        : CPlugInWizard(LoadString(plugin_ids::Caption), kWebWizardTopic, parent),
          m_select(AddPage<CWebWizPageSelect>(settings, CountSelectedItems(album))),
          m_title(AddPage<CWebWizPageTitle>(settings)), m_layout(AddPage<CWebWizPageLayout>(settings, album)),
          m_style(AddPage<CWebWizPageStyle>(settings, m_layout)),
          m_publish1(AddPage<CWebWizPagePublish1>(settings)),
          m_publish2(AddPage<CWebWizPagePublish2>(settings)), m_finish(AddPage<CWebWizPageFinish>(settings))
    {
        m_publish1.SetFinishPage(pageIds().constLast());
    }

    void TakeAnswers(CWebPublishSettings& settings) const
    {
        m_select.TakeAnswers(settings);
        m_title.TakeAnswers(settings);
        m_layout.TakeAnswers(settings);
        m_style.TakeAnswers(settings);
        m_publish1.TakeAnswers(settings);
        m_publish2.TakeAnswers(settings);
        m_finish.TakeAnswers(settings);
    }

private:
    CWebWizPageSelect& m_select;
    CWebWizPageTitle& m_title;
    CWebWizPageLayout& m_layout;
    CWebWizPageStyle& m_style;
    CWebWizPagePublish1& m_publish1;
    CWebWizPagePublish2& m_publish2;
    CWebWizPageFinish& m_finish;
};

} // namespace

bool RunWebWizard(CWebPublishSettings& settings, IPlugInAlbum& album, QWidget* parent)
{
    CWebWizard wizard(settings, album, parent);
    if (!wizard.Run())
        return false;
    wizard.TakeAnswers(settings);
    return true;
}

} // namespace tessaly
