#include "album/views/cell_painter.h"

#include <QPainter>
#include <QTextLayout>

namespace tessaly {
namespace {

constexpr int kLongestCaption = 2000; // more characters than any two lines hold
constexpr int kSmallTextInset = 2;
constexpr int kTextInset = 5;

/// At most `count` lines of the text; the last is elided when more would follow.
QStringList WrappedLines(const QString& text, const QFont& font, int width, int count)
{
    const QString shown =
        text.left(kLongestCaption).trimmed().remove('\r').replace('\n', QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(shown, font);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < count;
         line = layout.createLine()) {
        line.setLineWidth(width);
        const bool isLast = lines.size() == count - 1;
        const QString piece = shown.mid(line.textStart(), isLast ? -1 : line.textLength()).simplified();
        lines << (isLast ? QFontMetrics(font).elidedText(piece, Qt::ElideRight, width) : piece);
    }
    layout.endLayout();
    return lines;
}

/// In device pixels. A picture that had to be shrunk fills the box, also one that has changed size since; a
/// smaller one has its natural size.
QSize ShownSize(const CellContents& cell, QSize box, qreal pixelRatio)
{
    const QSize pixels = cell.pixels->picture.GetDimensions();
    const bool wasShrunk =
        pixels.width() >= cell.preparedFor.width() || pixels.height() >= cell.preparedFor.height();
    if (wasShrunk && cell.preparedFor == box)
        return pixels;
    const bool isPlaceholder = cell.pixels->error != PicLoadError::None;
    const QSize natural = isPlaceholder ? pixels : pixels * pixelRatio;
    return wasShrunk || natural.boundedTo(box) != natural ? cell.pixels->picture.GetFitSize(box) : natural;
}

/// White on a dark band along the foot of the picture, so that it can be read on any.
void DrawMessage(QPainter& painter, const QRectF& picture, const QString& message)
{
    constexpr int kFlags = Qt::AlignCenter | Qt::TextWordWrap;
    constexpr int kPadding = 3;
    constexpr QColor kBandColor(58, 68, 80, 225);
    const QString text = message.simplified();
    const qreal height = painter.boundingRect(picture, kFlags, text).height() + 2 * kPadding;
    const QRectF band = picture.adjusted(0, std::max(picture.height() - height, 0.0), 0, 0);
    painter.fillRect(band, kBandColor);
    painter.setPen(Qt::white);
    painter.drawText(band, kFlags, text);
}

} // namespace

void CellPainter::DrawPicture(int slot, const CellContents& cell) const
{
    const QRect box = geometry.GetPictureRect(slot);
    if (box.isEmpty() || !cell.pixels || cell.pixels->picture.IsEmpty())
        return;

    const qreal pixelRatio = painter.device()->devicePixelRatio();
    const QSize deviceBox = box.size() * pixelRatio;
    const QSize size = ShownSize(cell, deviceBox, pixelRatio);
    const QPoint margin((deviceBox.width() - size.width()) / 2, (deviceBox.height() - size.height()) / 2);
    const QRectF target(box.topLeft() + QPointF(margin) / pixelRatio, QSizeF(size) / pixelRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pixels that only bridge a resize are scaled quickly rather than well.
    if (cell.preparedFor == deviceBox)
        cell.pixels->picture.Paint(painter, target);
    else
        painter.drawImage(target, cell.pixels->picture.ToImage());

    if (cell.pixels->error != PicLoadError::None)
        DrawMessage(painter, target, LoadErrorText(cell.pixels->error));
}

void CellPainter::DrawCaption(int slot, const CellContents& cell) const
{
    const QRect caption = geometry.GetCaptionRect(slot);
    painter.setPen(DrawCaptionBackground(painter, caption, palette, cell.state));

    const bool isSmall = geometry.Size() == ViewSize::Small;
    const int inset = isSmall ? kSmallTextInset : kTextInset;
    const int lineHeight = geometry.LineHeight();
    QRect line(caption.x() + inset, caption.y() + (isSmall ? 0 : 1), caption.width() - 2 * inset, lineHeight);
    int linesLeft = caption.height() / lineHeight;
    for (const DataFieldId& field : fields) {
        const int lines = geometry.Size() == ViewSize::Large ? LargeFieldLines(field)
                          : &field == &fields.back()         ? linesLeft
                                                             : 1;
        const QStringList texts =
            WrappedLines(cell.info.GetFieldText(field), painter.font(), line.width(), lines);
        for (int number = 0; number < lines; ++number) {
            painter.drawText(line, Qt::AlignVCenter | (isSmall ? Qt::AlignHCenter : Qt::AlignLeft),
                             texts.value(number));
            line.translate(0, lineHeight);
        }
        linesLeft -= lines;
    }
}

void CellPainter::DrawIndicators(int slot, const CellContents& cell, std::optional<Indicator> pressed,
                                 bool soundPlays) const
{
    const auto draw = [&](Indicator indicator, bool down = false) {
        if (const QRect rect = geometry.GetPartRect(indicator, slot); !rect.isEmpty())
            DrawIndicator(painter, indicator, rect.topLeft(), down || indicator == pressed);
    };
    draw(Indicator::Open);
    draw(Indicator::Properties);
    if (cell.HasSound())
        draw(Indicator::Sound, soundPlays);
    if (cell.pixels)
        draw(cell.IsLinked() ? Indicator::LinkedFile : Indicator::StoredInAlbum);
}

} // namespace tessaly
