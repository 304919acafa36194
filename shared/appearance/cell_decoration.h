#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

namespace tessaly {

/// The small buttons beside a picture or an album's cover, and the badge that tells where a picture is kept.
enum class Indicator { Open, Properties, Sound, StoredInAlbum, LinkedFile };

constexpr QSize kIndicatorSize(20, 20);

/// A Sound button also looks pressed while its sound plays. The two badges never do.
void DrawIndicator(QPainter& painter, Indicator indicator, QPoint topLeft, bool pressed = false);

struct CaptionState {
    bool selected = false;
    bool current = false; ///< has the focus rectangle

    bool operator==(const CaptionState&) const = default;
};

/// Marks a caption on its white page. Answers the colour for its text.
QColor DrawCaptionBackground(QPainter& painter, const QRect& caption, const QPalette& palette,
                             CaptionState state);

} // namespace tessaly
