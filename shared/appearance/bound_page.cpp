#include "shared/appearance/bound_page.h"

#include "shared/appearance/artwork.h"

#include <QPainter>

#include <algorithm>

namespace tessaly {

namespace {

// From left to right the page picture holds the left edge, the tile of the top and bottom edges, the spine
// and the right edge; from top to bottom the top edge, the tile of the sides and the bottom edge.
constexpr int kPictureWidth = 338;
constexpr int kPictureHeight = 228;
constexpr int kSideWidth = 48;
constexpr int kEdgeHeight = 24;
constexpr int kSpineLeft = 228;
constexpr int kSpineWidth = 62;
constexpr int kSpineMiddle = kSpineLeft + kSpineWidth / 2;
constexpr int kRightSideLeft = kPictureWidth - kSideWidth;

constexpr QSize kRingSize(60, 24);
constexpr int kTileLength = 128;     // of the stretch of a side or an edge that repeats
constexpr int kRingTileLength = 180; // in a binder, with a ring to each tile

class PageFrame {
public:
    PageFrame(QPainter& painter, const Appearance& appearance, const QRect& client)
        : m_painter(painter), m_picture(Artwork::Texture(appearance.art)), m_client(client),
          m_hasRings(appearance.type == AlbumType::Binder),
          m_tileLength(m_hasRings ? kRingTileLength : kTileLength)
    {
    }

    void DrawPaper() const
    {
        m_painter.fillRect(m_client, Qt::white);
        DrawEdge(0, m_client.top());
        DrawEdge(kPictureHeight - kEdgeHeight, BottomEdge());
    }

    /// Stretches the columns of the picture that begin at `source` over the height of the page.
    void DrawColumn(int source, int width, int left) const
    {
        const QRect side(left, m_client.top() + kEdgeHeight, width, m_client.height() - 2 * kEdgeHeight);
        m_picture.Piece({source, kEdgeHeight, width, m_tileLength}).Tile(m_painter, side, side.topLeft());
        m_picture.Piece({source, 0, width, kEdgeHeight}).Draw(m_painter, {left, m_client.top()});
        m_picture.Piece({source, kPictureHeight - kEdgeHeight, width, kEdgeHeight})
            .Draw(m_painter, {left, BottomEdge()});
    }

    void DrawRightSide() const { DrawColumn(kRightSideLeft, kSideWidth, m_client.right() + 1 - kSideWidth); }

    /// One ring to a tile length. They are no part of the tiles, so that the page's end never cuts one in
    /// two.
    void DrawRings(int spine) const
    {
        if (!m_hasRings)
            return;
        const int gaps = std::max(0, (m_client.height() - 3 * kEdgeHeight) / m_tileLength);
        const int first = m_client.center().y() - gaps * m_tileLength / 2 - kRingSize.height() / 2;
        for (int ring = 0; ring <= gaps; ++ring)
            Artwork::Drawing("binder_ring")
                .Draw(m_painter, {spine - kRingSize.width() / 2, first + ring * m_tileLength});
    }

private:
    int BottomEdge() const { return m_client.bottom() + 1 - kEdgeHeight; }

    void DrawEdge(int source, int top) const
    {
        const QRect edge(m_client.left() + kSideWidth, top, m_client.width() - 2 * kSideWidth, kEdgeHeight);
        m_picture.Piece({kSideWidth, source, m_tileLength, kEdgeHeight})
            .Tile(m_painter, edge, edge.topLeft());
    }

    QPainter& m_painter;
    Artwork m_picture;
    QRect m_client;
    bool m_hasRings;
    int m_tileLength;
};

} // namespace

void DrawFramedPage(QPainter& painter, const Appearance& appearance, const QRect& client)
{
    // Rings reach into the page, so less of a binder's spine shows: they must stay clear of the captions.
    constexpr int kRingClearance = 8;
    const int source =
        kRightSideLeft - kSideWidth + (appearance.type == AlbumType::Binder ? kRingClearance : 0);
    const PageFrame frame(painter, appearance, client);
    frame.DrawPaper();
    frame.DrawColumn(source, kSideWidth, client.left());
    frame.DrawRightSide();
    frame.DrawRings(client.left() + kSpineMiddle - source);
}

void DrawFacingPages(QPainter& painter, const Appearance& appearance, const QRect& client, int spine)
{
    const PageFrame frame(painter, appearance, client);
    frame.DrawPaper();
    frame.DrawColumn(0, kSideWidth, client.left());
    frame.DrawColumn(kSpineLeft, kSpineWidth, spine - kSpineWidth / 2);
    frame.DrawRings(spine);
    frame.DrawRightSide();
}

} // namespace tessaly
