// Mouse, wheel and keyboard. A signal is the last thing that a handler does: its receiver may open dialogs,
// under which the album changes or the view is replaced.

#include "album/document/album_doc.h"
#include "album/views/album_base_view.h"
#include "resources/strings/album_views.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>

namespace tessaly {
namespace {

QString ToolTipOf(Indicator indicator)
{
    switch (indicator) {
    case Indicator::Open:
        return LoadString(ids::OpenIndicatorTip);
    case Indicator::Properties:
        return LoadString(ids::PropertiesIndicatorTip);
    case Indicator::Sound:
        return LoadString(ids::SoundIndicatorTip);
    case Indicator::LinkedFile:
        return LoadString(ids::LinkedIndicatorTip);
    case Indicator::StoredInAlbum:
        break;
    }
    return {};
}

Others OthersFor(Qt::KeyboardModifiers modifiers)
{
    return modifiers & Qt::ControlModifier ? Others::Keep : Others::Deselect;
}

} // namespace

void CAlbumBaseView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    EndPress();
    const ViewHit hit = HitTest(event->pos());
    if (hit.area == HitArea::Indicator) {
        PictureSelection& selection = m_doc.Selection();
        selection.Select(hit.picId,
                         selection.IsSelected(hit.picId) ? Others::Keep : OthersFor(event->modifiers()));
        BeginPartPress(hit);
    } else if (hit.IsOnPicture()) {
        m_press = Press{hit, event->pos(), SelectOnPress(hit.picId, event->modifiers())};
    }
}

CAlbumBaseView::Deferred CAlbumBaseView::SelectOnPress(const QString& picId, Qt::KeyboardModifiers modifiers)
{
    PictureSelection& selection = m_doc.Selection();
    const bool wasSelected = selection.IsSelected(picId);
    if (modifiers & Qt::ShiftModifier) {
        selection.SelectRange(picId, OthersFor(modifiers));
        return Deferred::Nothing;
    }
    if (modifiers & Qt::ControlModifier)
        return wasSelected ? Deferred::Remove : Deferred::Add;
    selection.Select(picId, wasSelected ? Others::Keep : Others::Deselect);
    return wasSelected ? Deferred::SelectAlone : Deferred::Nothing;
}

void CAlbumBaseView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const ViewHit hit = HitTest(event->pos());
    if (event->button() != Qt::LeftButton || hit.area == HitArea::Nothing)
        return;
    m_doc.Selection().Select(hit.picId, Others::Deselect);
    if (hit.area == HitArea::Indicator)
        BeginPartPress(hit);
    else if (hit.area == HitArea::Picture)
        emit OpenRequested(hit.picId);
    else
        emit PropertiesRequested(hit.picId);
}

void CAlbumBaseView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_press)
        return;
    const QString picId = m_press->hit.picId;
    if (!(event->buttons() & Qt::LeftButton) || !m_doc.Pictures().Contains(picId)) {
        EndPress();
    } else if (m_press->hit.area == HitArea::Indicator) {
        const bool onIndicator = HitTest(event->pos()) == m_press->hit;
        if (std::exchange(m_press->onIndicator, onIndicator) != onIndicator)
            UpdateCell(picId);
    } else if ((event->pos() - m_press->position).manhattanLength() >= QApplication::startDragDistance()) {
        // The picture under the pointer is always among those that are dragged.
        if (EndPress()->deferred == Deferred::Add)
            m_doc.Selection().Select(picId, Others::Keep);
        emit DragRequested(picId);
    }
}

void CAlbumBaseView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_press)
        return;
    const Press press = *EndPress();
    if (press.deferred == Deferred::Remove)
        m_doc.Selection().Deselect(press.hit.picId);
    else if (press.deferred != Deferred::Nothing)
        m_doc.Selection().Select(press.hit.picId,
                                 press.deferred == Deferred::Add ? Others::Keep : Others::Deselect);
    else if (press.onIndicator && HitTest(event->pos()) == press.hit)
        ActivatePart(press.hit);
}

void CAlbumBaseView::BeginPartPress(const ViewHit& hit)
{
    m_press = Press{.hit = hit, .onIndicator = true};
    UpdateCell(hit.picId);
}

std::optional<CAlbumBaseView::Press> CAlbumBaseView::EndPress()
{
    if (m_press && m_press->onIndicator)
        UpdateCell(m_press->hit.picId);
    return std::exchange(m_press, std::nullopt);
}

void CAlbumBaseView::ActivatePart(const ViewHit& hit)
{
    if (hit.indicator == Indicator::Open) {
        m_doc.Selection().Select(hit.picId, Others::Deselect);
        emit OpenRequested(hit.picId);
    } else if (hit.indicator == Indicator::Properties) {
        m_doc.Selection().Select(hit.picId, Others::Deselect);
        emit PropertiesRequested(hit.picId);
    } else if (hit.indicator == Indicator::Sound) {
        emit PlaySoundRequested(hit.picId);
    }
}

void CAlbumBaseView::wheelEvent(QWheelEvent* event)
{
    // A touchpad sends a notch in many small pieces.
    const QPoint turn = event->angleDelta();
    const int angle = std::abs(turn.x()) > std::abs(turn.y()) ? turn.x() : turn.y();
    if (angle == 0)
        return;
    m_wheelAngle = (angle < 0) == (m_wheelAngle < 0) ? m_wheelAngle + angle : angle;
    if (std::abs(m_wheelAngle) >= QWheelEvent::DefaultDeltasPerStep)
        TurnPage(std::exchange(m_wheelAngle, 0) < 0 ? PageMove::Next : PageMove::Previous);
}

void CAlbumBaseView::keyPressEvent(QKeyEvent* event)
{
    const PictureList& pictures = m_doc.Pictures();
    const int last = std::max(pictures.Count() - 1, 0);
    if (const std::optional<int> step = Geometry().ArrowStep(event->key())) {
        const int current = pictures.IndexOf(m_doc.Selection().GetCurrent());
        if (current != PictureList::kNone)
            SelectAndShow(std::clamp(current + *step, 0, last));
    } else if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        const int index = event->key() == Qt::Key_Home ? 0 : last;
        if (event->modifiers() & Qt::ShiftModifier)
            m_doc.Selection().SelectRange(pictures.IdAt(index), Others::Deselect);
        else
            m_doc.Selection().Select(pictures.IdAt(index), Others::Deselect);
        EnsureVisible(index);
    } else if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // The context menu's other key, beside the Menu key.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, {}, {});
        contextMenuEvent(&menu);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void CAlbumBaseView::SelectAndShow(int index)
{
    m_doc.Selection().Select(m_doc.Pictures().IdAt(index), Others::Deselect);
    EnsureVisible(index);
}

void CAlbumBaseView::contextMenuEvent(QContextMenuEvent* event)
{
    EndPress();
    PictureSelection& selection = m_doc.Selection();
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QString picId = byKeyboard ? selection.GetCurrent() : PictureAt(event->pos());
    const QRect cell = GetCellRect(picId);
    if (cell.isNull())
        return;
    selection.Select(picId, selection.IsSelected(picId) ? Others::Keep : Others::Deselect);
    emit ContextMenuRequested(byKeyboard ? mapToGlobal(cell.center()) : event->globalPos());
}

void CAlbumBaseView::ShowToolTip(const QHelpEvent& event)
{
    const ViewHit hit = HitTest(event.pos());
    if (hit.area != HitArea::Indicator)
        return QToolTip::hideText();
    QToolTip::showText(event.globalPos(), ToolTipOf(hit.indicator), this,
                       Geometry().GetPartRect(hit.indicator, *m_contents.SlotOf(hit.picId)));
}

} // namespace tessaly
