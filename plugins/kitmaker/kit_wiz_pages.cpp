#include "plugins/kitmaker/kit_wiz_pages.h"

#include "plugins/kitmaker/strings.h"
#include "shared/support/file_dialogs.h"
#include "shared/support/resource_library.h"
#include "ui_kit_wiz_page_content.h"
#include "ui_kit_wiz_page_quality.h"
#include "ui_kit_wiz_page_scope.h"
#include "ui_kit_wiz_page_size.h"
#include "ui_kit_wiz_page_thumbnails.h"

#include <array>
#include <functional>

namespace tessaly {
namespace {

constexpr char kWizardPicture[] = "kitmaker/wizard";
constexpr std::array kIncludePictures{"kitmaker/include-both", "kitmaker/include-pictures",
                                      "kitmaker/include-thumbnails"};
constexpr std::array kThumbnailPictures{"kitmaker/thumbnails-large", "kitmaker/thumbnails-medium",
                                        "kitmaker/thumbnails-small"};

/// The buttons of a radio group in the order of its stored values.
template <std::size_t size>
using RadioGroup = std::array<QRadioButton*, size>;

template <typename Choice, std::size_t size>
void Check(const RadioGroup<size>& group, Choice choice)
{
    group.at(static_cast<std::size_t>(choice))->setChecked(true);
}

template <typename Choice, std::size_t size>
Choice Checked(const RadioGroup<size>& group)
{
    for (std::size_t index = 0; index < size; ++index)
        if (group[index]->isChecked())
            return Choice{static_cast<int>(index)};
    return Choice{};
}

template <std::size_t size>
void OnToggle(const RadioGroup<size>& group, QObject* receiver, const std::function<void()>& react)
{
    for (QRadioButton* button : group)
        QObject::connect(button, &QRadioButton::toggled, receiver, [react](bool on) {
            if (on)
                react();
        });
}

QString SelectedCountText(int count)
{
    return count == 1 ? LoadString(plugin_ids::OnePictureSelected)
                      : FormatString(plugin_ids::PicturesAreSelected, {QString::number(count)});
}

RadioGroup<3> IncludeGroup(const Ui::KitWizPageContent& ui)
{
    return {ui.includeBoth, ui.includePictures, ui.includeThumbnails};
}

RadioGroup<4> SizeGroup(const Ui::KitWizPageSize& ui)
{
    return {ui.sizeSmall, ui.sizeMedium, ui.sizeLarge, ui.sizeCustom};
}

RadioGroup<4> QualityGroup(const Ui::KitWizPageQuality& ui)
{
    return {ui.bestQuality, ui.goodQuality, ui.mediumQuality, ui.smallestSize};
}

RadioGroup<3> ThumbnailGroup(const Ui::KitWizPageThumbnails& ui)
{
    return {ui.thumbnailsLarge, ui.thumbnailsMedium, ui.thumbnailsSmall};
}

} // namespace

CKitWizPage1::CKitWizPage1(const KitSettings& settings, std::optional<int> selectedCount)
    : m_ui(std::make_unique<Ui::KitWizPageScope>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    (settings.useSelectedPictures ? m_ui->selectedPictures : m_ui->allPictures)->setChecked(true);
    if (selectedCount)
        m_ui->selectedCount->setText(SelectedCountText(*selectedCount));
}

CKitWizPage1::~CKitWizPage1() = default;

void CKitWizPage1::TakeAnswers(KitSettings& settings) const
{
    settings.useSelectedPictures = m_ui->selectedPictures->isChecked();
}

CKitWizPage2::CKitWizPage2(const KitSettings& settings) : m_ui(std::make_unique<Ui::KitWizPageContent>())
{
    SetUpForm(*m_ui);
    Check(IncludeGroup(*m_ui), IncludeChoiceOf(settings));
    m_ui->includeSounds->setChecked(settings.includeSounds);
    m_ui->includeMidi->setChecked(settings.includeMidi);
    m_ui->midiPath->setText(settings.midiPath);
    ShowInclude();
    EnableMidi();
    OnToggle(IncludeGroup(*m_ui), this, [this] { ShowInclude(); });
    connect(m_ui->includeMidi, &QCheckBox::toggled, this, &CKitWizPage2::EnableMidi);
    connect(m_ui->browseMidi, &QPushButton::clicked, this, &CKitWizPage2::BrowseMidi);
}

CKitWizPage2::~CKitWizPage2() = default;

void CKitWizPage2::TakeAnswers(KitSettings& settings) const
{
    ApplyIncludeChoice(Include(), settings);
    settings.includeSounds = m_ui->includeSounds->isChecked();
    settings.includeMidi = m_ui->includeMidi->isChecked();
    settings.midiPath = m_ui->midiPath->text();
}

IncludeChoice CKitWizPage2::Include() const
{
    return Checked<IncludeChoice>(IncludeGroup(*m_ui));
}

int CKitWizPage2::nextId() const
{
    return Include() == IncludeChoice::ThumbnailsOnly && m_thumbnailPage >= 0 ? m_thumbnailPage
                                                                              : CPlugInWizPage::nextId();
}

void CKitWizPage2::ShowInclude()
{
    SetPicture(kIncludePictures.at(static_cast<std::size_t>(Include())), PictureFrame::None);
}

void CKitWizPage2::EnableMidi()
{
    const bool midi = m_ui->includeMidi->isChecked();
    m_ui->midiPath->setEnabled(midi);
    m_ui->browseMidi->setEnabled(midi);
}

void CKitWizPage2::BrowseMidi()
{
    const auto chosen = AskOpenFileName({.caption = LoadString(plugin_ids::BrowseMidiTitle),
                                         .filter = LoadString(plugin_ids::MidiFilter),
                                         .path = m_ui->midiPath->text(),
                                         .parent = window()});
    if (chosen) {
        m_ui->midiPath->setText(*chosen);
        m_ui->midiPath->setFocus();
    }
}

CKitWizPage3::CKitWizPage3(const KitSettings& settings) : m_ui(std::make_unique<Ui::KitWizPageSize>())
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    (settings.restrictPictureSizes ? m_ui->restrictSize : m_ui->keepSize)->setChecked(true);
    Check(SizeGroup(*m_ui), settings.pictureSize);
    m_ui->customWidth->setText(QString::number(settings.customWidth));
    m_ui->customHeight->setText(QString::number(settings.customHeight));
    EnableSizes();
    connect(m_ui->restrictSize, &QRadioButton::toggled, this, &CKitWizPage3::EnableSizes);
    connect(m_ui->sizeCustom, &QRadioButton::toggled, this, &CKitWizPage3::EnableSizes);
}

CKitWizPage3::~CKitWizPage3() = default;

bool CKitWizPage3::validatePage()
{
    if (!m_ui->restrictSize->isChecked() || Size() != PictureSize::Custom)
        return true;
    for (QLineEdit* edit : {m_ui->customWidth, m_ui->customHeight})
        if (!TypedInteger(edit->text(), KitSettings::kMinCustomSize, KitSettings::kMaxCustomSize))
            return RefuseEntry(*edit, FormatString(plugin_ids::EnterIntegerBetween,
                                                   {QString::number(KitSettings::kMinCustomSize),
                                                    QString::number(KitSettings::kMaxCustomSize)}));
    return true;
}

void CKitWizPage3::TakeAnswers(KitSettings& settings) const
{
    settings.restrictPictureSizes = m_ui->restrictSize->isChecked();
    settings.pictureSize = Size();
    const auto typed = [](const QLineEdit& edit) {
        return TypedInteger(edit.text(), KitSettings::kMinCustomSize, KitSettings::kMaxCustomSize);
    };
    settings.customWidth = typed(*m_ui->customWidth).value_or(settings.customWidth);
    settings.customHeight = typed(*m_ui->customHeight).value_or(settings.customHeight);
}

PictureSize CKitWizPage3::Size() const
{
    return Checked<PictureSize>(SizeGroup(*m_ui));
}

void CKitWizPage3::EnableSizes()
{
    m_ui->sizeChoices->setEnabled(m_ui->restrictSize->isChecked());
    const bool custom = Size() == PictureSize::Custom;
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui->customWidth, m_ui->byLabel,
                                                            m_ui->customHeight, m_ui->pixelsLabel})
        control->setEnabled(custom);
}

CKitWizPage4::CKitWizPage4(const KitSettings& settings, const CKitWizPage2& contentPage)
    : m_ui(std::make_unique<Ui::KitWizPageQuality>()), m_contentPage(contentPage)
{
    SetUpForm(*m_ui);
    SetPicture(kWizardPicture);
    Check(QualityGroup(*m_ui), settings.compression);
}

CKitWizPage4::~CKitWizPage4() = default;

void CKitWizPage4::TakeAnswers(KitSettings& settings) const
{
    settings.compression = Checked<Compression>(QualityGroup(*m_ui));
}

int CKitWizPage4::nextId() const
{
    return m_contentPage.Include() == IncludeChoice::PicturesOnly && m_textPage >= 0
               ? m_textPage
               : CPlugInWizPage::nextId();
}

CKitWizPage5::CKitWizPage5(const KitSettings& settings) : m_ui(std::make_unique<Ui::KitWizPageThumbnails>())
{
    SetUpForm(*m_ui);
    Check(ThumbnailGroup(*m_ui), settings.thumbnailSize);
    ShowSize();
    OnToggle(ThumbnailGroup(*m_ui), this, [this] { ShowSize(); });
}

CKitWizPage5::~CKitWizPage5() = default;

void CKitWizPage5::TakeAnswers(KitSettings& settings) const
{
    settings.thumbnailSize = Size();
}

ThumbnailSize CKitWizPage5::Size() const
{
    return Checked<ThumbnailSize>(ThumbnailGroup(*m_ui));
}

void CKitWizPage5::ShowSize()
{
    SetPicture(kThumbnailPictures.at(static_cast<std::size_t>(Size())), PictureFrame::None);
}

} // namespace tessaly
