#include "retouch/effects/vignette/vignette_dialog.h"

#include "retouch/effects/apply_effect.h"
#include "shared/support/help.h"
#include "shared/support/profile.h"
#include "ui_vignette_dialog.h"

#include <QColorDialog>

namespace tessaly {
namespace {

using imaging::VignetteOptions;
using imaging::VignetteStyle;

constexpr HelpTopic kVignetteHelp{17776};
constexpr auto kSection = "Vignette";
constexpr auto kStyleKey = "Style";
constexpr auto kFadeKey = "FadePrecentage"; // as it has always been stored
constexpr auto kFillKey = "FillColor";      // red in the low byte

VignetteOptions LoadOptions()
{
    const SettingsFile profile = Profile();
    VignetteOptions options;
    if (profile.FindInt(kSection, kStyleKey) == qToUnderlying(VignetteStyle::Rectangular))
        options.style = VignetteStyle::Rectangular;
    if (const auto fade = profile.FindInt(kSection, kFadeKey); fade >= 0 && fade <= 100)
        options.fade = *fade;
    const QRgb fill = profile.GetInt(kSection, kFillKey, 0);
    options.fill = qRgb(qBlue(fill), qGreen(fill), qRed(fill));
    return options;
}

void StoreOptions(const VignetteOptions& options)
{
    const SettingsFile profile = Profile();
    profile.WriteInt(kSection, kFadeKey, options.fade);
    profile.WriteInt(kSection, kFillKey,
                     qRgba(qBlue(options.fill), qGreen(options.fill), qRed(options.fill), 0));
    profile.WriteInt(kSection, kStyleKey, qToUnderlying(options.style));
}

} // namespace

CDlgVignette::CDlgVignette(CPicture picture, QWidget* parent)
    : CPicDialog(parent), m_ui(std::make_unique<Ui::VignetteDialog>()), m_base(std::move(picture))
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kVignetteHelp);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_base.Resize(m_ui->preview->minimumSize().shrunkBy(QMargins() + m_ui->preview->frameWidth()));
    m_ui->preview->CenterContent();

    const VignetteOptions options = LoadOptions();
    m_ui->rectangular->setChecked(options.style == VignetteStyle::Rectangular);
    m_ui->fade->setValue(options.fade);
    m_fill = options.fill;
    ShowPreview();

    connect(m_ui->fade, &QSlider::valueChanged, this, &CDlgVignette::ShowPreview);
    connect(m_ui->rectangular, &QRadioButton::toggled, this, &CDlgVignette::ShowPreview);
    connect(m_ui->color, &QPushButton::clicked, this, &CDlgVignette::ChooseFill);
}

CDlgVignette::~CDlgVignette() = default;

VignetteOptions CDlgVignette::Options() const
{
    return {.style = m_ui->rectangular->isChecked() ? VignetteStyle::Rectangular : VignetteStyle::Elliptical,
            .fade = m_ui->fade->value(),
            .fill = m_fill};
}

void CDlgVignette::accept()
{
    StoreOptions(Options());
    CPicDialog::accept();
}

void CDlgVignette::ChooseFill()
{
    if (const QColor color = QColorDialog::getColor(m_fill, this); color.isValid()) {
        m_fill = color.rgb();
        ShowPreview();
    }
}

void CDlgVignette::ShowPreview()
{
    QPixmap swatch(m_ui->color->iconSize());
    swatch.fill(m_fill);
    m_ui->color->setIcon(swatch);

    CPicture work = m_base;
    ApplyEffect(work, [this](const auto& bitmap, const auto&) { return Vignette(bitmap, Options()); });
    m_ui->preview->SetPicture(std::move(work));
}

} // namespace tessaly
