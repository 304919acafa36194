#pragma once

#include "shared/appearance/appearance.h"

#include <QPixmap>
#include <QVariantAnimation>

#include <functional>

namespace tessaly {

enum class TurnDirection { Backwards, Forwards };

/// The animation from one page to another: an album's leaf is turned, a film or a board slides. It takes the
/// same time on every machine, and the new page is live throughout.
class PageTurn : public QVariantAnimation {
public:
    /// Repaints `view` for each frame.
    explicit PageTurn(QWidget& view);
    /// The base class would announce the stop when the members are already gone.
    ~PageTurn() override { stop(); }

    /// Takes what the view shows now as the old page.
    void Begin(PageKind kind, TurnDirection direction);
    bool IsRunning() const { return state() != Stopped; }

    /// One frame. `drawNewPage` paints the given part of the new page.
    void Draw(QPainter& painter, const std::function<void(const QRect&)>& drawNewPage) const;

private:
    QWidget& m_view;
    QPixmap m_oldPage;
    PageKind m_kind = PageKind::AlbumPage;
    TurnDirection m_direction = TurnDirection::Forwards;
};

} // namespace tessaly
