#include "retouch/dialogs/crop_dialog.h"

#include "resources/strings/retouch.h"
#include "shared/support/help.h"
#include "shared/support/resource_library.h"
#include "ui_crop_dialog.h"

namespace tessaly {
namespace {

constexpr HelpTopic kCropTopic{17759};

QRect MiddleHalf(QSize size)
{
    return {QPoint(size.width() / 4, size.height() / 4),
            QPoint(size.width() * 3 / 4 - 1, size.height() * 3 / 4 - 1)};
}

} // namespace

Zoom OpeningZoom(QSize picture, QSize pane)
{
    if (picture.boundedTo(pane) == picture)
        return {};
    return Zoom(-std::max(picture.width() / pane.width(), picture.height() / pane.height()) - 1);
}

CDlgCrop::CDlgCrop(const CPicture& picture, QWidget* parent)
    : CPicDialog(parent), m_ui(std::make_unique<::Ui::CropDialog>()), m_whole({}, picture.GetDimensions())
{
    m_ui->setupUi(this);
    ConnectHelp(*this, kCropTopic);

    CPicPreviewCtrl* preview = m_ui->preview;
    preview->SetPicture(picture);
    preview->SetScrolling(true);
    preview->SetSelection(MiddleHalf(m_whole.size()));
    preview->EnableSelection(true);
    connect(preview, &CPicPreviewCtrl::SelectionChanged, this, &CDlgCrop::ShowSize);
    ShowSize(preview->GetSelection());

    connect(m_ui->zoomBar, &ZoomBar::ZoomChanged, preview, &CPicPreviewCtrl::SetZoom);
    m_ui->zoomBar->SetZoom(OpeningZoom(m_whole.size(), preview->maximumViewportSize()));
}

CDlgCrop::~CDlgCrop() = default;

QRect CDlgCrop::CropRect() const
{
    const QRect selection = m_ui->preview->GetSelection();
    return selection.isEmpty() ? QRect() : selection & m_whole;
}

void CDlgCrop::ShowSize(const QRect& selection)
{
    const QRect kept = selection & m_whole;
    m_ui->cropSize->setText(
        FormatString(ids::CroppingSizeIs, {QString::number(kept.width()), QString::number(kept.height())}));
}

} // namespace tessaly
