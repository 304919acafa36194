#include "plugins/kitmaker/kit_wizard.h"

#include "plugins/framework/host_calls.h"
#include "plugins/kitmaker/kit_wiz_pages.h"
#include "plugins/kitmaker/strings.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

/// The wizard's first page.
constexpr HelpTopic kKitTopic{9033};

class CKitWizard : public CPlugInWizard {
public:
    CKitWizard(const KitSettings& settings, IPlugInAlbum& album)
        : CPlugInWizard(LoadString(plugin_ids::WizardCaption), kKitTopic, album.GetParentWindow()),
          m_scope(AddPage<CKitWizPage1>(settings, CountSelectedItems(album))),
          m_content(AddPage<CKitWizPage2>(settings)), m_size(AddPage<CKitWizPage3>(settings)),
          m_quality(AddPage<CKitWizPage4>(settings, m_content)),
          m_thumbnails(AddPage<CKitWizPage5>(settings)), m_show(AddPage<CKitWizPage6>(settings, album)),
          m_link(AddPage<CKitWizPage7>(settings))
    {
        m_content.SetThumbnailPage(IdOf(m_thumbnails));
        m_quality.SetTextPage(IdOf(m_show));
        SetFinishText(LoadString(plugin_ids::FinishButton));
    }

    void TakeAnswers(KitSettings& settings) const
    {
        m_scope.TakeAnswers(settings);
        m_content.TakeAnswers(settings);
        m_size.TakeAnswers(settings);
        m_quality.TakeAnswers(settings);
        m_thumbnails.TakeAnswers(settings);
        m_show.TakeAnswers(settings);
        m_link.TakeAnswers(settings);
        settings.Derive();
    }

private:
    int IdOf(const QWizardPage& wanted) const
    {
        for (const int id : pageIds())
            if (page(id) == &wanted)
                return id;
        return -1;
    }

    CKitWizPage1& m_scope;
    CKitWizPage2& m_content;
    CKitWizPage3& m_size;
    CKitWizPage4& m_quality;
    CKitWizPage5& m_thumbnails;
    CKitWizPage6& m_show;
    CKitWizPage7& m_link;
};

} // namespace

bool RunKitWizard(KitSettings& settings, IPlugInAlbum& album)
{
    CKitWizard wizard(settings, album);
    if (!wizard.Run())
        return false;
    wizard.TakeAnswers(settings);
    return true;
}

} // namespace tessaly
