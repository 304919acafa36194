#include "shared/appearance/cell_decoration.h"

#include "shared/appearance/artwork.h"

#include <QPainter>
#include <QPalette>

namespace tessaly {

void DrawIndicator(QPainter& painter, Indicator indicator, QPoint topLeft, bool pressed)
{
    // The sheet has a column for each indicator, and the pressed looks in its second row.
    const bool isButton = indicator != Indicator::StoredInAlbum && indicator != Indicator::LinkedFile;
    const QPoint source(static_cast<int>(indicator) * kIndicatorSize.width(),
                        pressed && isButton ? kIndicatorSize.height() : 0);
    Artwork::Drawing("indicators").Piece({source, kIndicatorSize}).Draw(painter, topLeft);
}

QColor DrawCaptionBackground(QPainter& painter, const QRect& caption, const QPalette& palette,
                             CaptionState state)
{
    constexpr qreal kRadius = 3;
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(state.current ? highlight.darker(160) : state.selected ? highlight : Qt::transparent);
    painter.setBrush(state.selected ? QBrush(highlight) : Qt::NoBrush);
    painter.drawRoundedRect(QRectF(caption).adjusted(1.5, 0.5, -1.5, -0.5), kRadius, kRadius);
    painter.restore();

    return state.selected ? palette.color(QPalette::Active, QPalette::HighlightedText) : QColor(Qt::black);
}

} // namespace tessaly
