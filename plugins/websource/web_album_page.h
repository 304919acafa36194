#pragma once

#include "plugins/framework/plugin_wizard.h"
#include "plugins/framework/storage_panel.h"
#include "plugins/websource/web_source_parms.h"

#include <memory>

namespace Ui {
class WebAlbumPage;
}

namespace tessaly {

/// The last page of the web crawler's and the internet search's wizards: where the pictures go.
class CWebAlbumPage : public CPlugInWizPage {
public:
    CWebAlbumPage(const PITargetOffer& offer, const WebSourceParms& parms);
    ~CWebAlbumPage() override;

    bool validatePage() override;
    const StoragePanel& Storage() const;

private:
    std::unique_ptr<::Ui::WebAlbumPage> m_ui;
};

} // namespace tessaly
