#include "plugins/framework/host_calls.h"
#include "plugins/netpublish/web_wiz_pages.h"
#include "ui_web_wiz_page_layout.h"

namespace tessaly {
namespace {

/// The host's chooser takes one field fewer than the pages can show, unless all of them are in use.
constexpr int kChooserCapacity = CWebPublishSettings::kMaxFields - 1;

QString LayoutPicture(WebLayout layout)
{
    switch (layout) {
    case WebLayout::ManySmallPictures:
        return "netpublish/layout-many";
    case WebLayout::IndexWithLinks:
        return "netpublish/layout-index";
    case WebLayout::OneLargePicture:
        break;
    }
    return "netpublish/layout-one";
}

} // namespace

CWebWizPageLayout::CWebWizPageLayout(const CWebPublishSettings& settings, IPlugInAlbum& album)
    : m_ui(std::make_unique<Ui::WebWizPageLayout>()), m_album(album), m_fields(settings.fields)
{
    SetUpForm(*m_ui);
    switch (settings.layout) {
    case WebLayout::ManySmallPictures:
        m_ui->manyPictures->setChecked(true);
        break;
    case WebLayout::IndexWithLinks:
        m_ui->indexPages->setChecked(true);
        break;
    case WebLayout::OneLargePicture:
        m_ui->onePicture->setChecked(true);
        break;
    }
    ShowLayout();
    for (QRadioButton* button : {m_ui->onePicture, m_ui->manyPictures, m_ui->indexPages})
        connect(button, &QRadioButton::clicked, this, &CWebWizPageLayout::ShowLayout);
    connect(m_ui->chooseFields, &QPushButton::clicked, this, &CWebWizPageLayout::ChooseFields);
}

CWebWizPageLayout::~CWebWizPageLayout() = default;

WebLayout CWebWizPageLayout::Layout() const
{
    if (m_ui->manyPictures->isChecked())
        return WebLayout::ManySmallPictures;
    if (m_ui->indexPages->isChecked())
        return WebLayout::IndexWithLinks;
    return WebLayout::OneLargePicture;
}

void CWebWizPageLayout::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.layout = Layout();
    settings.fields = m_fields;
}

void CWebWizPageLayout::ShowLayout()
{
    SetPicture(LayoutPicture(Layout()), PictureFrame::None);
    // Small pictures have no room for data fields.
    const bool withFields = Layout() != WebLayout::ManySmallPictures;
    m_ui->chooseFields->setEnabled(withFields);
    m_ui->fieldsNote->setEnabled(withFields);
}

void CWebWizPageLayout::ChooseFields()
{
    const int capacity = std::ssize(m_fields) >= CWebPublishSettings::kMaxFields
                             ? CWebPublishSettings::kMaxFields
                             : kChooserCapacity;
    if (auto chosen = AskFields(m_album, m_fields, capacity))
        m_fields = std::move(*chosen);
}

} // namespace tessaly
