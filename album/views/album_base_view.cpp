// Following the document, paging and painting. Mouse and keyboard are in album_base_view_input.cpp.

#include "album/views/album_base_view.h"

#include "album/document/album_doc.h"
#include "album/document/album_settings.h"
#include "album/document/view_fields.h"
#include "album/views/cell_painter.h"
#include "album/views/go_to_dialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace tessaly {
namespace {

constexpr QSize kTwoPagesSize(660, 442);
constexpr std::chrono::milliseconds kResizeSettleTime{120};

} // namespace

CAlbumBaseView::CAlbumBaseView(CAlbumDoc& doc, ViewSize size, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_size(size), m_contents(doc)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_resizeSettled.setSingleShot(true);
    m_resizeSettled.callOnTimeout(this, &CAlbumBaseView::RequestPreparation);

    connect(&doc, &CAlbumDoc::AlbumReloaded, this, &CAlbumBaseView::LoadFields);
    connect(&doc, &CAlbumDoc::ShownFieldsChanged, this, &CAlbumBaseView::LoadFields);
    connect(&doc, &CAlbumDoc::ListChanged, this, &CAlbumBaseView::Refresh);
    connect(&doc, &CAlbumDoc::PictureChanged, this, &CAlbumBaseView::OnPictureChanged);
    connect(&doc, &CAlbumDoc::ShowPicture, this, &CAlbumBaseView::OnShowPicture);
    connect(&m_contents, &PageContents::PixelsChanged, this,
            [this](int slot) { update(Geometry().GetCellRect(slot)); });
    connect(&m_contents, &PageContents::CaptionStateChanged, this,
            [this](int slot) { update(Geometry().GetCaptionRect(slot)); });
    connect(&m_contents, &PageContents::RecordsArrived, this, qOverload<>(&CAlbumBaseView::update));
    LoadFields();
}

ViewKind CAlbumBaseView::GetViewKind(bool frameIsShrunk) const
{
    if (m_size == ViewSize::Small)
        return frameIsShrunk ? ViewKind::Strip : ViewKind::Small;
    return m_size == ViewSize::Medium ? ViewKind::Medium : ViewKind::Large;
}

const Appearance& CAlbumBaseView::GetAppearance() const
{
    return AppearanceOf(m_doc.Album().type);
}

PageGeometry CAlbumBaseView::Geometry() const
{
    return {m_size, GetAppearance().pageKind, size(), fontMetrics().height(), m_fields};
}

QSize CAlbumBaseView::sizeHint() const
{
    return kTwoPagesSize;
}

Paging CAlbumBaseView::GetPaging() const
{
    Paging paging{.count = m_doc.Pictures().Count(), .pageSize = Geometry().PageSize()};
    paging.first = paging.PageStart(m_keptInSight);
    return paging;
}

bool CAlbumBaseView::TurnPage(PageMove move)
{
    const std::optional<int> first = GetPaging().FirstAfter(move);
    if (first)
        SetFirstVisible(*first);
    return first.has_value();
}

void CAlbumBaseView::EnsureVisible(int index)
{
    const Paging paging = GetPaging();
    if (index >= 0 && paging.PageStart(index) != paging.first)
        SetFirstVisible(paging.PageStart(index));
}

void CAlbumBaseView::SetFirstVisible(int index)
{
    if (isVisible() && GetScrollAnimation())
        m_turn.Begin(GetAppearance().pageKind,
                     index < GetPaging().first ? TurnDirection::Backwards : TurnDirection::Forwards);
    m_keptInSight = index;
    FillPage();
    RequestPreparation();
}

void CAlbumBaseView::GoTo()
{
    // Another program may have the view replaced while the dialog is open.
    const QPointer alive(this);
    const std::optional<GoToTarget> target = DoGoToDialog(window());
    if (!alive || !target)
        return;
    if (const std::optional<int> index = FindGoToTarget(m_doc, *target, GetPaging().pageSize))
        SelectAndShow(*index);
}

int CAlbumBaseView::SavePosition() const
{
    const Paging paging = GetPaging();
    const int current = m_doc.Pictures().IndexOf(m_doc.Selection().GetCurrent());
    return paging.Shows(current) ? current : paging.first;
}

void CAlbumBaseView::RestorePosition(int index)
{
    m_keptInSight = index;
    Refresh();
}

void CAlbumBaseView::LoadFields()
{
    const CFieldList fields = LoadViewFields(m_size);
    m_fields.assign(fields.ids.begin(), fields.ids.end());
    m_fields.resize(std::min<size_t>(m_fields.size(), fields.maxCount));
    Refresh();
}

void CAlbumBaseView::FillPage()
{
    m_keptInSight = std::clamp(m_keptInSight, 0, std::max(m_doc.Pictures().Count() - 1, 0));
    m_contents.Fill(GetPaging());
    update();
    if (const QString text = StatusText(); std::exchange(m_statusText, text) != text)
        emit StatusTextChanged(text);
}

void CAlbumBaseView::Refresh()
{
    m_turn.stop();
    FillPage();
    RequestPreparation();
}

void CAlbumBaseView::RequestPreparation()
{
    // A view that nobody sees must not ask anybody for a missing file.
    if (!isVisible())
        return;
    m_preparedRatio = devicePixelRatio();
    m_contents.RequestPixels(Geometry().GetPictureRect(0).size(), m_preparedRatio);
}

void CAlbumBaseView::OnPictureChanged(const QString& picId)
{
    if (!m_contents.SlotOf(picId))
        return;
    m_contents.Fill(GetPaging());
    RequestPreparation();
    UpdateCell(picId);
}

void CAlbumBaseView::OnShowPicture(const QString& picId)
{
    const PictureList& pictures = m_doc.Pictures();
    const int index = picId.isEmpty() ? pictures.Count() - 1 : pictures.IndexOf(picId);
    if (index != PictureList::kNone && !GetPaging().Shows(index))
        RestorePosition(index);
}

void CAlbumBaseView::resizeEvent(QResizeEvent*)
{
    m_turn.stop();
    FillPage();
    // Each new size of the Large view's box would throw away the decoding that the last one began.
    if (m_size == ViewSize::Large && isVisible())
        m_resizeSettled.start(kResizeSettleTime);
    else
        RequestPreparation();
}

bool CAlbumBaseView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::FontChange:
        Refresh();
        break;
    case QEvent::Hide:
    case QEvent::WindowBlocked:
    case QEvent::UngrabMouse:
        EndPress();
        break;
    case QEvent::ToolTip:
        ShowToolTip(*static_cast<QHelpEvent*>(event));
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

ViewHit CAlbumBaseView::HitTest(QPoint point) const
{
    const SlotHit hit = Geometry().HitTest(point);
    if (hit.area == HitArea::Nothing || hit.slot >= std::ssize(m_contents.Cells()))
        return {};
    const CellContents& cell = m_contents.Cells()[hit.slot];
    if (hit.indicator == Indicator::Sound && !cell.HasSound())
        return {};
    const bool isLinkBadge = hit.indicator == Indicator::StoredInAlbum && cell.IsLinked();
    return {hit.area, cell.picId, isLinkBadge ? Indicator::LinkedFile : hit.indicator};
}

QString CAlbumBaseView::PictureAt(QPoint point) const
{
    const ViewHit hit = HitTest(point);
    return hit.IsOnPicture() ? hit.picId : QString();
}

QRect CAlbumBaseView::GetCellRect(const QString& picId) const
{
    const auto slot = m_contents.SlotOf(picId);
    return slot ? Geometry().GetCellRect(*slot) : QRect();
}

QImage CAlbumBaseView::ShownPixels(const QString& picId) const
{
    const auto slot = m_contents.SlotOf(picId);
    return slot ? m_contents.Cells()[*slot].pixels.value_or(CachedPicture()).picture.ToImage() : QImage();
}

std::optional<CPicInfo> CAlbumBaseView::ShownInfo(const QString& picId) const
{
    const auto slot = m_contents.SlotOf(picId);
    return slot ? std::optional(m_contents.Cells()[*slot].info) : std::nullopt;
}

void CAlbumBaseView::SetPlayingPicture(const QString& picId)
{
    UpdateCell(std::exchange(m_playingId, picId));
    UpdateCell(picId);
}

void CAlbumBaseView::UpdateCell(const QString& picId)
{
    update(GetCellRect(picId));
}

void CAlbumBaseView::paintEvent(QPaintEvent* event)
{
    // A widget learns only by being painted that it has moved to a screen of another density.
    if (devicePixelRatio() != m_preparedRatio)
        m_resizeSettled.start(0);

    QPainter painter(this);
    if (m_turn.IsRunning())
        m_turn.Draw(painter, [&](const QRect& area) { DrawItems(painter, area); });
    else
        DrawItems(painter, event->rect());
}

void CAlbumBaseView::DrawItems(QPainter& painter, const QRect& exposed) const
{
    const PageGeometry geometry = Geometry();
    const std::vector<CellContents>& cells = m_contents.Cells();
    const PageLayout layout = geometry.Layout(static_cast<int>(cells.size()));
    DrawPage(painter, GetAppearance(), layout, exposed);

    const CellPainter cellPainter{painter, geometry, palette(), m_fields};
    for (int slot = 0; slot < std::ssize(cells); ++slot) {
        if (!(geometry.GetCellRect(slot) | geometry.GetCaptionRect(slot)).intersects(exposed))
            continue;
        const CellContents& cell = cells[slot];
        std::optional<Indicator> pressed;
        if (m_press && m_press->onIndicator && m_press->hit.picId == cell.picId)
            pressed = m_press->hit.indicator;
        cellPainter.DrawPicture(slot, cell);
        cellPainter.DrawCaption(slot, cell);
        cellPainter.DrawIndicators(slot, cell, pressed, cell.picId == m_playingId);
    }
    DrawFasteners(painter, GetAppearance(), layout);
}

} // namespace tessaly
