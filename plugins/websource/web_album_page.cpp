#include "plugins/websource/web_album_page.h"

#include "ui_web_album_page.h"

namespace tessaly {

CWebAlbumPage::CWebAlbumPage(const PITargetOffer& offer, const WebSourceParms& parms)
    : m_ui(std::make_unique<::Ui::WebAlbumPage>())
{
    SetUpForm(*m_ui);
    m_ui->storage->Fill(offer, parms.Storage());
}

CWebAlbumPage::~CWebAlbumPage() = default;

bool CWebAlbumPage::validatePage()
{
    return m_ui->storage->Validate();
}

const StoragePanel& CWebAlbumPage::Storage() const
{
    return *m_ui->storage;
}

} // namespace tessaly
