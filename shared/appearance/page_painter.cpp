#include "shared/appearance/page_painter.h"

#include "shared/appearance/artwork.h"
#include "shared/appearance/bound_page.h"

#include <QPainter>

#include <algorithm>

namespace tessaly {

namespace {

constexpr QColor kFilmColor(0, 0, 0);
constexpr int kCornerSize = 20;
constexpr int kCornerOverhang = 4;
constexpr int kPinSize = 14;
constexpr int kPinOverhang = 2;

QRect Grown(const QRect& rect, int by)
{
    return rect.adjusted(-by, -by, by, by);
}

/// A sheet of white card, outlined, lying on the page.
void DrawSheet(QPainter& painter, const QRect& sheet, const QRect& exposed)
{
    if (sheet.isEmpty() || !Grown(sheet, kCellOverhang).intersects(exposed))
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    qreal spread = -0.5;
    for (const int alpha : {30, 20, 11, 4}) {
        painter.setPen(QColor(0, 0, 0, alpha));
        painter.drawRoundedRect(QRectF(sheet).adjusted(-spread, 1 - spread, spread, 1 + spread), spread + 1,
                                spread + 1);
        spread += 1;
    }
    painter.restore();

    painter.fillRect(sheet, QColor(0, 0, 0, 52));
    painter.fillRect(Grown(sheet, -1), Qt::white);
}

/// Where the two columns of the Medium view meet.
int SpinePosition(const PageLayout& layout)
{
    if (layout.cells.empty())
        return layout.client.center().x();
    return std::ranges::max(layout.cells, {}, [](const PageCell& cell) { return cell.cell.left(); })
        .cell.left();
}

void DrawAlbumPage(QPainter& painter, const Appearance& appearance, const PageLayout& layout,
                   const QRect& exposed)
{
    if (layout.size == ViewSize::Medium)
        DrawFacingPages(painter, appearance, layout.client, SpinePosition(layout));
    else
        DrawFramedPage(painter, appearance, layout.client);

    for (const PageCell& cell : layout.cells) {
        if (cell.occupied && !cell.picture.isEmpty())
            DrawSheet(painter, MatRect(cell.picture, layout.size), exposed);
    }
}

void DrawFilmStrip(QPainter& painter, const PageLayout& layout, const QRect& exposed)
{
    painter.fillRect(exposed, Qt::white);

    const Artwork edge = Artwork::Drawing(layout.size == ViewSize::Small ? "film_edge_small" : "film_edge");
    const int edgeHeight = FilmEdgeHeight(layout.size);
    std::vector<int> drawnRows;
    for (const PageCell& cell : layout.cells) {
        if (std::ranges::count(drawnRows, cell.picture.top()) > 0)
            continue;
        drawnRows.push_back(cell.picture.top());

        const QRect film(layout.client.left(), cell.picture.top(), layout.client.width(),
                         std::max(cell.picture.height(), 0));
        painter.fillRect(film & exposed, kFilmColor);
        for (const int top : {film.top() - edgeHeight, film.top() + film.height()}) {
            const QRect strip(film.left(), top, film.width(), edgeHeight);
            edge.Tile(painter, strip & exposed, strip.topLeft());
        }
    }
}

void DrawCorkBoard(QPainter& painter, const Appearance& appearance, const PageLayout& layout,
                   const QRect& exposed)
{
    Artwork::Texture(appearance.art).Tile(painter, exposed, layout.client.topLeft());
    for (const PageCell& cell : layout.cells) {
        if (cell.occupied)
            DrawSheet(painter, CardRect(cell.cell, layout.size), exposed);
    }
}

void DrawPhotoCorners(QPainter& painter, const QRect& mat)
{
    const Artwork corners = Artwork::Drawing("photo_corners");
    const QRect outer = Grown(mat, kCornerOverhang - 1);
    const int right = outer.x() + outer.width() - kCornerSize;
    const int bottom = outer.y() + outer.height() - kCornerSize;
    int source = 0;
    for (const QPoint place :
         {outer.topLeft(), {right, outer.top()}, {outer.left(), bottom}, {right, bottom}}) {
        corners.Piece({source, 0, kCornerSize, kCornerSize}).Draw(painter, place);
        source += kCornerSize;
    }
}

void DrawPins(QPainter& painter, const QRect& card)
{
    const QRect outer = Grown(card, kPinOverhang - 1);
    Artwork::Drawing("pin_left").Draw(painter, outer.topLeft());
    Artwork::Drawing("pin_right").Draw(painter, {outer.x() + outer.width() - kPinSize, outer.top()});
}

} // namespace

QRect MatRect(const QRect& picture, ViewSize size)
{
    return Grown(picture, size == ViewSize::Small ? 3 : 4);
}

QRect CardRect(const QRect& cell, ViewSize size)
{
    return size == ViewSize::Small ? cell.adjusted(2, 4, -2, -1) : cell.adjusted(16, 2, -16, 0);
}

void DrawPage(QPainter& painter, const Appearance& appearance, const PageLayout& layout, const QRect& exposed)
{
    const QRect area = exposed & layout.client;
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    switch (appearance.pageKind) {
    case PageKind::AlbumPage:
        DrawAlbumPage(painter, appearance, layout, area);
        break;
    case PageKind::FilmStrip:
        DrawFilmStrip(painter, layout, area);
        break;
    case PageKind::TiledBoard:
        DrawCorkBoard(painter, appearance, layout, area);
        break;
    }
    painter.restore();
}

void DrawFasteners(QPainter& painter, const Appearance& appearance, const PageLayout& layout)
{
    if (layout.size == ViewSize::Small)
        return;
    for (const PageCell& cell : layout.cells) {
        if (!cell.occupied)
            continue;
        if (appearance.fastener == Fastener::Pins)
            DrawPins(painter, CardRect(cell.cell, layout.size));
        else if (appearance.fastener == Fastener::PhotoCorners && !cell.picture.isEmpty())
            DrawPhotoCorners(painter, MatRect(cell.picture, layout.size));
    }
}

void DrawTurningLeaf(QPainter& painter, const QRect& leaf, Qt::Edge leadingEdge)
{
    // In thirds: a faint shadow on the new page, the leaf curving towards the light, its shadow on the old.
    const QRectF area = QRectF(leaf).adjusted(-leaf.width(), 0, leaf.width(), 0);
    const bool leftwards = leadingEdge == Qt::LeftEdge;
    QLinearGradient shading(leftwards ? area.right() : area.left(), 0, leftwards ? area.left() : area.right(),
                            0);
    shading.setStops({{0.15, QColor(0, 0, 0, 0)},
                      {0.333, QColor(0, 0, 0, 70)},
                      {0.336, QColor(208, 205, 198)},
                      {0.42, QColor(243, 242, 238)},
                      {0.53, Qt::white},
                      {0.664, QColor(240, 238, 233)},
                      {0.667, QColor(0, 0, 0, 90)},
                      {0.74, QColor(0, 0, 0, 30)},
                      {1.0, QColor(0, 0, 0, 0)}});
    painter.fillRect(area, shading);
}

} // namespace tessaly
