#include "retouch/effects/by_example/enhance_by_example_dialog.h"

#include "platform/imaging/awaited_work.h"
#include "retouch/effects/apply_effect.h"
#include "retouch/effects/by_example/pulsing_frame.h"
#include "shared/support/geometry.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "shared/support/wait_cursor.h"
#include "ui_enhance_by_example_dialog.h"

#include <QPointer>

namespace tessaly {
namespace {

constexpr QSize kPreviewBox(240, 180);
constexpr QSize kVariantSize(176, 132);
constexpr int kVariantColumns = 3;
constexpr int kProgressDelayMilliseconds = 2000;
constexpr auto kTabKey = "DefaultTabIndex";

void SetClientSize(CPicPreviewCtrl& control, QSize size)
{
    control.setFixedSize(size.grownBy(QMargins() + control.frameWidth()));
}

Effect Variant(imaging::VariantKind kind, int rung)
{
    return [=](const imaging::Bitmap& bitmap, const imaging::Progress& progress) {
        return imaging::MakeVariant(bitmap, kind, rung, progress);
    };
}

CPicture Preview(CPicture picture, QSize size)
{
    return picture.Resize(size, Resampling::Smooth, Fit::Exact) ? picture : CPicture();
}

} // namespace

CDlgEnhanceByExample::CDlgEnhanceByExample(CPicture& picture, ExampleSet set, QWidget* parent)
    : CPicDialog(parent), m_ui(std::make_unique<Ui::EnhanceByExampleDialog>()), m_set(std::move(set)),
      m_picture(picture)
{
    m_ui->setupUi(this);
    setWindowTitle(LoadString(m_set.title));
    ConnectHelp(*this, m_set.help);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    SetUpPreviews();
    SetUpVariants();
    SelectRegion({m_previewSize.width() / 2, m_previewSize.height() / 2});
    SetUpTabs();
}

CDlgEnhanceByExample::~CDlgEnhanceByExample() = default;

void CDlgEnhanceByExample::SetUpPreviews()
{
    m_previewSize = m_picture.GetFitSize(kPreviewBox);
    const CPicture preview = Preview(m_picture, m_previewSize);
    for (CPicPreviewCtrl* control : {m_ui->original, m_ui->modified}) {
        SetClientSize(*control, m_previewSize);
        control->SetPicture(preview);
    }

    QSizePolicy keepsItsRoom = m_ui->progress->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    m_ui->progress->setSizePolicy(keepsItsRoom);
    m_ui->progress->setFixedWidth(kPreviewBox.width());
    m_ui->progress->hide();
}

void CDlgEnhanceByExample::SetUpVariants()
{
    auto* grid = static_cast<QGridLayout*>(m_ui->variants->layout());
    for (int index = 0; index < kVariantCount; ++index) {
        auto* control = m_variants[index] = new CPicPreviewCtrl(m_ui->variants);
        control->setObjectName(QString("variant%1").arg(index));
        SetClientSize(*control, kVariantSize);
        control->CenterContent();
        grid->addWidget(control, index / kVariantColumns, index % kVariantColumns);
    }
    new PulsingFrame(*m_variants[kMiddle]);
}

void CDlgEnhanceByExample::SetUpTabs()
{
    if (m_picture.GetBitsPerPixel() == 1)
        std::erase_if(m_set.tabs, [](const ExampleTab& tab) { return !WorksOnBlackAndWhite(tab.kind); });
    for (const ExampleTab& tab : m_set.tabs)
        m_ui->tabs->setTabToolTip(m_ui->tabs->addTab(LoadString(tab.title)), LoadString(tab.tooltip));

    // The bar ignores an index that it doesn't have, and stays on the first tab.
    m_ui->tabs->setCurrentIndex(Profile().GetInt(m_set.profileSection, kTabKey, 0));
    EnterTab(m_ui->tabs->currentIndex());
    connect(m_ui->tabs, &QTabBar::currentChanged, this, &CDlgEnhanceByExample::EnterTab);
}

void CDlgEnhanceByExample::done(int result)
{
    if (result == Accepted) {
        FinishApplying();
        Profile().WriteInt(m_set.profileSection, kTabKey, m_ui->tabs->currentIndex());
    }
    m_applying.Cancel();
    CPicDialog::done(result);
}

// The variants

void CDlgEnhanceByExample::EnterTab(int index)
{
    FinishApplying();
    m_base = m_picture;
    m_kind = m_set.tabs[index].kind;
    m_rung = 0;
    ShowVariants();
}

void CDlgEnhanceByExample::OnPictureClicked(CPicButton& control, QPoint)
{
    const auto clicked = std::ranges::find(m_variants, &control);
    if (clicked == m_variants.end() || *clicked == m_variants[kMiddle])
        return;
    m_rung += static_cast<int>(clicked - m_variants.begin()) - kMiddle;
    StartApplying();
    ShowVariants();
}

void CDlgEnhanceByExample::OnPointPicked(CPicButton&, QPoint point)
{
    SelectRegion(point);
    ShowVariants();
}

void CDlgEnhanceByExample::SelectRegion(QPoint previewPoint)
{
    const QSize size = m_picture.GetDimensions();
    const QPoint center(previewPoint.x() * qint64{size.width()} / m_previewSize.width(),
                        previewPoint.y() * qint64{size.height()} / m_previewSize.height());
    const QRect around(center - QPoint(kVariantSize.width() / 2, kVariantSize.height() / 2), kVariantSize);
    const Edges whole = Edges::Of({QPoint(), size});
    m_region = Edges::Of(around).ShiftedInto(whole).ClampedTo(whole).ToRect();

    const auto across = [&](int x) { return MulDiv(x, m_previewSize.width(), size.width()); };
    const auto down = [&](int y) { return MulDiv(y, m_previewSize.height(), size.height()); };
    m_ui->original->SetMarker(
        {across(m_region.x()), down(m_region.y()), across(m_region.width()), down(m_region.height())});
}

void CDlgEnhanceByExample::ShowVariants()
{
    CPicture region;
    region.CopyRectFrom(m_base, m_region);
    for (int index = 0; index < kVariantCount; ++index) {
        CPicture variant = region;
        if (!ApplyEffect(variant, Variant(m_kind, m_rung + index - kMiddle)))
            variant.Empty();
        m_variants[index]->setEnabled(!variant.IsEmpty());
        m_variants[index]->SetPicture(std::move(variant));
    }
}

// The whole picture

auto CDlgEnhanceByExample::ChoiceWork() const -> std::function<Applied(const imaging::Progress&)>
{
    return [base = m_base, variant = Variant(m_kind, m_rung),
            size = m_previewSize](const imaging::Progress& progress) {
        CPicture picture = base;
        return ApplyEffect(picture, variant, progress) ? Applied{picture, Preview(picture, size)} : Applied{};
    };
}

void CDlgEnhanceByExample::StartApplying()
{
    m_applyingTime.start();
    m_applying.Start(
        [work = ChoiceWork(), dialog = QPointer(this)](std::stop_token stop) {
            const imaging::AwaitedWork awaited;
            return work([&](int percent) {
                if (percent < 0)
                    return;
                if (stop.stop_requested())
                    throw imaging::Failure(imaging::Status::Stopped);
                QMetaObject::invokeMethod(qApp, [dialog, percent] {
                    if (dialog && dialog->m_applying.IsPending())
                        dialog->ShowProgress(percent);
                });
            });
        },
        [this](Applied applied) { ShowApplied(std::move(applied)); });
}

/// The work is started again on this thread: waiting for it in an event loop would let further clicks in.
void CDlgEnhanceByExample::FinishApplying()
{
    if (!m_applying.IsPending())
        return;
    const WaitCursor busy;
    m_applying.Cancel();
    ShowApplied(ChoiceWork()([this](int percent) { ShowProgress(percent); }));
}

void CDlgEnhanceByExample::ShowApplied(Applied applied)
{
    m_ui->progress->hide();
    if (applied.picture.IsEmpty())
        return;
    m_picture = std::move(applied.picture);
    m_ui->modified->SetPicture(std::move(applied.preview));
    emit PictureChanged();
}

void CDlgEnhanceByExample::ShowProgress(int percent)
{
    if (!m_applyingTime.hasExpired(kProgressDelayMilliseconds))
        return;
    m_ui->progress->show();
    m_ui->progress->setValue(percent);
}

} // namespace tessaly
