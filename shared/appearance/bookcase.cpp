#include "shared/appearance/bookcase.h"

#include "shared/appearance/artwork.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int kTitlePixelSize = 16;
constexpr int kSmallestLabelPixelSize = 10;
constexpr int kTitleLeft = 39;
constexpr int kTitleRight = 42;
constexpr int kMarkerHeight = 26;

QFont TitleFont()
{
    QFont font("Times New Roman");
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(kTitlePixelSize);
    font.setBold(true);
    return font;
}

/// Breaks the text into at most `maxLines` lines; the last is shortened when the rest does not fit.
QStringList WrapText(const QString& text, const QFont& font, int width, int maxLines)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(text.simplified(), font);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const QString rest = layout.text().mid(line.textStart());
        if (lines.size() + 1 == maxLines) {
            lines << QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << rest.left(line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void DrawCentredText(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                     const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

void DrawCoverMaterial(QPainter& painter, const Appearance& appearance, const QRect& cover)
{
    // A board's cover is cut from the board itself.
    const Artwork material = appearance.pageKind == PageKind::TiledBoard
                                 ? Artwork::Texture(appearance.art).Piece({{}, kCoverSize})
                                 : Artwork::Texture(QString(appearance.art) + "_cover");
    material.Draw(painter, cover.topLeft());
    Artwork::Drawing("cover_shading").Draw(painter, cover.topLeft());
}

/// The paper label that keeps dark ink readable on any material, and white on a selected cover.
void DrawTitlePlate(QPainter& painter, const QRect& box, QSize text, bool selected)
{
    constexpr int kNarrowest = 120;
    const int width = std::max(kNarrowest, (text.width() + 17) / 2 * 2);
    const int height = (text.height() + 7) / 2 * 2;
    QRectF plate(0, 0, width, height);
    plate.moveCenter(QRectF(box).center().toPoint());

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawRoundedRect(plate.adjusted(-0.5, -0.5, 0.5, 1.2), 3.5, 3.5);
    painter.setBrush(selected ? QColor(0x1F, 0x6F, 0xB2) : QColor(0xFB, 0xF7, 0xEC));
    painter.drawRoundedRect(plate, 3, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(selected ? QColor(255, 255, 255, 90) : QColor(0x8A, 0x74, 0x4E, 80));
    painter.drawRoundedRect(plate.adjusted(2.5, 2.5, -2.5, -2.5), 1.5, 1.5);
}

void DrawCoverTitle(QPainter& painter, const Appearance& appearance, const QRect& cover, const QString& name,
                    bool selected)
{
    const QRect box = cover.adjusted(kTitleLeft, 0, -kTitleRight, 0);
    const QFont font = TitleFont();
    const QFontMetrics metrics(font);
    const int maxLines = 2 * metrics.height() <= box.height() - 12 ? 2 : 1;
    const QString title = WrapText(name, font, box.width(), maxLines).join('\n');

    if (selected || appearance.pageKind == PageKind::TiledBoard)
        DrawTitlePlate(painter, box, metrics.size(0, title), selected);
    else
        DrawCentredText(painter, box.translated(0, 1), title, font, QColor(0, 0, 0, 150));
    DrawCentredText(painter, box, title, font, selected ? Qt::white : QColor(appearance.titleColor));
}

/// A label is narrow, so its type shrinks until no word is broken and no line is lost.
void DrawLabelText(QPainter& painter, const QRect& label, const QString& name, const QColor& color)
{
    const QRect box = label.adjusted(2, 3, -2, -19);
    QFont font = TitleFont();
    while (font.pixelSize() > kSmallestLabelPixelSize &&
           !box.contains(QFontMetrics(font).boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, name)))
        font.setPixelSize(font.pixelSize() - 1);
    const int maxLines = std::max(1, box.height() / QFontMetrics(font).height());
    DrawCentredText(painter, box, WrapText(name, font, box.width(), maxLines).join('\n'), font, color);
}

} // namespace

void DrawBookcasePart(QPainter& painter, BookcasePart part, const QRect& area)
{
    switch (part) {
    case BookcasePart::Background:
        Artwork::Texture("bookcase_back").Tile(painter, area);
        break;
    case BookcasePart::TopStrip:
        Artwork::Texture("bookcase_board").Tile(painter, area, {0, area.top()});
        break;
    case BookcasePart::LeftEdge:
    case BookcasePart::RightEdge:
        Artwork::Texture(part == BookcasePart::LeftEdge ? "bookcase_left" : "bookcase_right")
            .Tile(painter, area, {area.left(), 0});
        break;
    case BookcasePart::ShelfBottom:
        Artwork::Texture("bookcase_board")
            .Tile(painter, {area.topLeft(), QSize(area.width(), kTopStripHeight)}, {0, area.top()});
        Artwork::Drawing("shelf_bottom").Tile(painter, area, area.topLeft());
        break;
    }
}

void DrawAlbumCover(QPainter& painter, const Appearance& appearance, QPoint topLeft, const QString& name,
                    bool selected)
{
    const QRect cover(topLeft, kCoverSize);
    painter.save();
    DrawCoverMaterial(painter, appearance, cover);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCoverTitle(painter, appearance, cover, name, selected);
    if (selected)
        Artwork::Drawing("cover_marker")
            .Draw(painter, topLeft + QPoint(0, (cover.height() - kMarkerHeight) / 2));
    painter.restore();
}

void DrawShelfLabel(QPainter& painter, QPoint topLeft, const QString& name, qreal opening)
{
    const QRect label(topLeft, kShelfLabelSize);
    const QRect door = label.translated(0, -qRound(std::clamp(opening, 0.0, 1.0) * label.height()));
    const QRect partition(label.right() + 1, label.top(), kShelfLabelCellWidth - label.width(),
                          label.height());
    Artwork::Texture("bookcase_partition").Draw(painter, partition.topLeft());

    painter.save();
    painter.setClipRect(label, Qt::IntersectClip);
    if (door != label) {
        Artwork::Drawing("shelf_open").Draw(painter, label.topLeft());
        DrawLabelText(painter, label, name, Qt::white);
    }
    if (door.intersects(label)) {
        Artwork::Texture("bookcase_door").Draw(painter, door.topLeft());
        DrawLabelText(painter, door, name, Qt::black);
    }
    painter.restore();
}

void DrawShelfArrow(QPainter& painter, Qt::ArrowType direction, QPoint topLeft, bool pressed)
{
    // The sheet holds left, left pressed, right and right pressed.
    const int column = (direction == Qt::RightArrow ? 2 : 0) + (pressed ? 1 : 0);
    DrawBookcasePart(painter, BookcasePart::LeftEdge, {topLeft, kShelfArrowSize});
    Artwork::Drawing("shelf_arrows")
        .Piece({{column * kShelfArrowSize.width(), 0}, kShelfArrowSize})
        .Draw(painter, topLeft);
}

} // namespace tessaly
