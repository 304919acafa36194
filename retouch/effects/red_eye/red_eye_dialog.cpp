#include "retouch/effects/red_eye/red_eye_dialog.h"

#include "retouch/effects/apply_effect.h"
#include "shared/support/help.h"
#include "shared/support/profile.h"
#include "ui_red_eye_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kRedEyeHelp{17804};
constexpr auto kSection = "RedEye";
constexpr auto kDiameterKey = "EyeDiameter";
constexpr auto kColorKey = "EyeColor";

/// The slider keeps the form's value unless one within its range is stored.
void LoadSlider(QSlider& slider, const QString& key)
{
    if (const auto value = Profile().FindInt(kSection, key);
        value >= slider.minimum() && value <= slider.maximum())
        slider.setValue(*value);
}

} // namespace

CDlgRemoveRedEye::CDlgRemoveRedEye(CPicture picture, QWidget* parent)
    : CPicDialog(parent), m_ui(std::make_unique<Ui::RedEyeDialog>()), m_working(std::move(picture))
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kRedEyeHelp);
    LoadSlider(*m_ui->eyeSize, kDiameterKey);
    LoadSlider(*m_ui->eyeColor, kColorKey);
    m_ui->preview->SetScrolling(true);
    m_ui->preview->CenterContent();
    m_ui->preview->EnablePicking(true);

    connect(m_ui->preview, &CPicPreviewCtrl::PointPicked, this, &CDlgRemoveRedEye::PlaceEye);
    connect(m_ui->zoomBar, &ZoomBar::ZoomChanged, m_ui->preview, &CPicPreviewCtrl::SetZoom);
    connect(m_ui->eyeSize, &QSlider::valueChanged, this, &CDlgRemoveRedEye::RepaintEye);
    connect(m_ui->eyeColor, &QSlider::valueChanged, this, &CDlgRemoveRedEye::RepaintEye);
    connect(m_ui->nextEye, &QPushButton::clicked, this, &CDlgRemoveRedEye::KeepEye);
}

CDlgRemoveRedEye::~CDlgRemoveRedEye() = default;

bool CDlgRemoveRedEye::ApplyEyes(CPicture& target) const
{
    return ApplyEffect(target, [this](imaging::Bitmap bitmap, const imaging::Progress&) {
        for (const imaging::Eye& eye : m_kept)
            PaintEye(bitmap, eye);
        return bitmap;
    });
}

void CDlgRemoveRedEye::accept()
{
    KeepEye();
    Profile().WriteInt(kSection, kDiameterKey, m_ui->eyeSize->value());
    Profile().WriteInt(kSection, kColorKey, m_ui->eyeColor->value());
    CPicDialog::accept();
}

void CDlgRemoveRedEye::PlaceEye(QPoint center)
{
    imaging::Bitmap* bitmap = m_working.GetBitmap();
    if (!bitmap || !QRect(QPoint(), bitmap->Size()).contains(center))
        return;
    if (m_pending)
        RestoreEye(*bitmap, m_pending->eye, m_pending->covered);

    const imaging::Eye eye{center, m_ui->eyeSize->value(), imaging::EyeColor(m_ui->eyeColor->value())};
    m_pending = {eye, SaveEyeSquare(*bitmap, eye)};
    PaintEye(*bitmap, eye);
    m_ui->preview->SetRoundMarker(eye.Square());
}

void CDlgRemoveRedEye::RepaintEye()
{
    if (m_pending)
        PlaceEye(m_pending->eye.center);
}

void CDlgRemoveRedEye::KeepEye()
{
    if (m_pending)
        m_kept.push_back(m_pending->eye);
    m_pending.reset();
    m_ui->preview->ClearMarker();
}

} // namespace tessaly
