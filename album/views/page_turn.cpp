#include "album/views/page_turn.h"

#include "shared/appearance/page_painter.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace tessaly {
namespace {

constexpr int kDurationMs = 280;
constexpr int kWidestLeaf = 110;
constexpr int kCoverEdge = 8; // the part of the cover that shows above and below the leaves

} // namespace

PageTurn::PageTurn(QWidget& view) : m_view(view)
{
    setDuration(kDurationMs);
    setStartValue(0.0);
    setEndValue(1.0);
    setEasingCurve(QEasingCurve::InOutSine);
    connect(this, &PageTurn::valueChanged, &view, qOverload<>(&QWidget::update));
    connect(this, &PageTurn::stateChanged, this, [this] {
        if (!IsRunning())
            m_oldPage = {};
        m_view.update();
    });
}

void PageTurn::Begin(PageKind kind, TurnDirection direction)
{
    stop();
    m_oldPage = m_view.grab();
    m_kind = kind;
    m_direction = direction;
    start();
}

void PageTurn::Draw(QPainter& painter, const std::function<void(const QRect&)>& drawNewPage) const
{
    const QRect client = m_view.rect();
    const qreal progress = currentValue().toReal();
    const bool forwards = m_direction == TurnDirection::Forwards;
    const int shown = qRound(progress * client.width());
    const int hidden = client.width() - shown;
    const QRect uncovered(forwards ? hidden : 0, 0, shown, client.height());

    const bool slides = m_kind != PageKind::AlbumPage;
    const QPoint oldOffset(!slides ? 0 : forwards ? -shown : shown, 0);
    const QPoint newOffset(!slides ? 0 : forwards ? hidden : -hidden, 0);
    painter.drawPixmap(oldOffset, m_oldPage);
    painter.save();
    painter.setClipRect(uncovered);
    painter.translate(newOffset);
    drawNewPage(uncovered.translated(-newOffset));
    painter.restore();
    if (slides)
        return;

    const int width = qRound(kWidestLeaf * std::sin(progress * std::numbers::pi));
    const QRect leaf(forwards ? hidden - width : shown, kCoverEdge, width, client.height() - 2 * kCoverEdge);
    DrawTurningLeaf(painter, leaf, forwards ? Qt::LeftEdge : Qt::RightEdge);
}

} // namespace tessaly
