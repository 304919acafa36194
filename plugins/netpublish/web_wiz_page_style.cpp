#include "plugins/netpublish/strings.h"
#include "plugins/netpublish/web_wiz_pages.h"
#include "shared/support/resource_library.h"
#include "ui_web_wiz_page_style.h"

namespace tessaly {
namespace {

/// The list shows the custom background first, then the table's rows.
constexpr int kCustomIndex = 0;

int ListIndex(int style)
{
    if (style == kCustomStyle)
        return kCustomIndex;
    return style >= 0 && style < kWebStyleCount ? style + 1 : kCustomIndex + 1;
}

CustomBackground CustomValues(const CWebPublishSettings& settings)
{
    return {.file = settings.customBackgroundFile,
            .bold = settings.customBold,
            .textColor = settings.customTextColor,
            .linkColor = settings.customLinkColor,
            .visitedLinkColor = settings.customVisitedLinkColor};
}

} // namespace

CWebWizPageStyle::CWebWizPageStyle(const CWebPublishSettings& settings, const CWebWizPageLayout& layoutPage)
    : m_ui(std::make_unique<Ui::WebWizPageStyle>()), m_layoutPage(layoutPage),
      m_custom(CustomValues(settings))
{
    SetUpForm(*m_ui);
    m_ui->style->addItem(LoadString(plugin_ids::CustomBackground));
    for (int style = 0; style < kWebStyleCount; ++style)
        m_ui->style->addItem(GetStyleName(style));
    m_ui->style->setCurrentIndex(ListIndex(settings.style));
    m_ui->addBorders->setChecked(settings.addBorders);
    m_ui->shrinkPictures->setChecked(settings.shrinkPictures);
    ShowPreview();

    connect(m_ui->style, &QComboBox::currentIndexChanged, this, &CWebWizPageStyle::ShowPreview);
    connect(m_ui->customBackground, &QPushButton::clicked, this, &CWebWizPageStyle::EditCustomBackground);
}

CWebWizPageStyle::~CWebWizPageStyle() = default;

void CWebWizPageStyle::OnSetActive()
{
    // Small pictures on a page are neither framed nor shrunk by choice, yet the answers are kept.
    const bool largePictures = m_layoutPage.Layout() != WebLayout::ManySmallPictures;
    m_ui->addBorders->setVisible(largePictures);
    m_ui->shrinkPictures->setVisible(largePictures);
    ShowPreview();
}

void CWebWizPageStyle::TakeAnswers(CWebPublishSettings& settings) const
{
    settings.style = Style();
    settings.customBackgroundFile = m_custom.file;
    settings.customBold = m_custom.bold;
    settings.customTextColor = m_custom.textColor;
    settings.customLinkColor = m_custom.linkColor;
    settings.customVisitedLinkColor = m_custom.visitedLinkColor;
    settings.addBorders = m_ui->addBorders->isChecked();
    settings.shrinkPictures = m_ui->shrinkPictures->isChecked();
}

int CWebWizPageStyle::Style() const
{
    const int index = m_ui->style->currentIndex();
    return index > kCustomIndex ? index - 1 : kCustomStyle;
}

void CWebWizPageStyle::ShowPreview()
{
    const QString preview = m_ui->style->currentIndex() > kCustomIndex ? GetStylePreview(Style()) : QString();
    if (preview.isEmpty())
        SetPicture(QImage());
    else
        SetPicture(preview);
}

void CWebWizPageStyle::EditCustomBackground()
{
    CDlgCustomBackground dialog(m_custom, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_custom = dialog.Values();
    m_ui->style->setCurrentIndex(kCustomIndex);
    ShowPreview();
}

} // namespace tessaly
