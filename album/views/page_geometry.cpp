#include "album/views/page_geometry.h"

#include "shared/support/geometry.h"

#include <algorithm>

namespace tessaly {
namespace {

constexpr QMargins kSmallPageMargins(37, 32, 37, 10);
constexpr int kPageMargin = 22; // above and below the cells of the Medium and Large views
constexpr int kCaptionInset = 32;
constexpr int kCaptionPadding = 2;
constexpr int kSmallCaptionLines = 2;
constexpr int kMediumCaptionLines = 3;
constexpr int kIndicatorGap = 7;
constexpr QSize kPictureProportions(7, 5);

/// The indicators to the right of a picture are stacked from its bottom edge.
int PlaceFromBottom(Indicator indicator)
{
    return indicator == Indicator::Sound ? 3 : indicator == Indicator::Open ? 2 : 1;
}

} // namespace

int LargeFieldLines(DataFieldId field)
{
    return field == DataFieldId::Description || field == DataFieldId::Memo1 ? 2 : 1;
}

PageGeometry::PageGeometry(ViewSize size, PageKind kind, QSize client, int lineHeight,
                           std::span<const DataFieldId> fields)
    : m_size(size), m_kind(kind), m_client({}, client), m_lineHeight(lineHeight)
{
    if (size == ViewSize::Small) {
        LayOutSmall();
    } else if (size == ViewSize::Medium) {
        LayOutMedium();
    } else {
        int textLines = 0;
        for (const DataFieldId field : fields)
            textLines += LargeFieldLines(field);
        LayOutLarge(textLines);
    }
}

void PageGeometry::LayOutSmall()
{
    const QRect layout = m_client - kSmallPageMargins;
    m_origin = layout.topLeft();
    m_cell = kSmallCellSize;
    m_rows = std::max(1, layout.height() / m_cell.height());
    m_columns = std::max(1, layout.width() / m_cell.width());

    const QRect cell({}, m_cell);
    const int text = kSmallCaptionLines * m_lineHeight;
    m_picture = cell - QMargins(5, 7, 5, text + 7);
    m_caption = cell - QMargins(0, cell.height() - text - 1, 0, 0);
    if (m_kind == PageKind::TiledBoard)
        m_caption.adjust(3, -2, -3, -2);
}

void PageGeometry::LayOutMedium()
{
    constexpr int kPictureMargin = 8;
    m_origin = {0, kPageMargin};
    m_cell = kMediumCellSize;
    m_rows = m_columns = 2;

    const QRect cell({}, m_cell);
    const int text = kMediumCaptionLines * m_lineHeight + kCaptionPadding;
    PlacePictureIn(cell - QMargins(kPictureMargin, 0, kPictureMargin, text), kPictureMargin);
    m_caption = cell - QMargins(kCaptionInset, cell.height() - text, kCaptionInset, 0);
    if (m_kind == PageKind::TiledBoard)
        m_caption.translate(0, -1);
}

void PageGeometry::LayOutLarge(int textLines)
{
    constexpr int kPictureMargin = 16;
    constexpr int kSideMargin = kIndicatorSize.width() + 27;
    m_origin = {0, kPageMargin};
    m_cell = m_client.size().shrunkBy({0, kPageMargin, 0, kPageMargin}).expandedTo({1, 1});

    const QRect cell({}, m_cell);
    const int text = textLines * m_lineHeight + kCaptionPadding;
    PlacePictureIn(cell - QMargins(kSideMargin, 0, kSideMargin, text), kPictureMargin);
    m_caption =
        cell - QMargins(kCaptionInset, cell.height() - text, kCaptionInset + kIndicatorSize.width(), 0);
    if (m_kind != PageKind::FilmStrip)
        m_caption.translate(0, m_kind == PageKind::AlbumPage ? -4 : -1);
}

void PageGeometry::PlacePictureIn(const QRect& room, int margin)
{
    const int inset = m_kind == PageKind::FilmStrip ? FilmEdgeHeight(m_size) : margin;
    const QRect inner = room - QMargins(0, inset, 0, inset);
    const QSize size = inner.isEmpty() ? QSize(0, 0) : FitSizeInside(inner.size(), kPictureProportions);
    m_picture = {QPoint((m_cell.width() - size.width()) / 2, inner.top()), size};
}

QRect PageGeometry::GetCellRect(int slot) const
{
    const int column = FillsByColumn() ? slot / m_rows : slot % m_columns;
    const int row = FillsByColumn() ? slot % m_rows : slot / m_columns;
    return {m_origin + QPoint(column * m_cell.width(), row * m_cell.height()), m_cell};
}

QRect PageGeometry::GetPictureRect(int slot) const
{
    return m_picture.translated(GetCellRect(slot).topLeft());
}

QRect PageGeometry::GetCaptionRect(int slot) const
{
    return m_caption.translated(GetCellRect(slot).topLeft());
}

QRect PageGeometry::GetPartRect(Indicator indicator, int slot) const
{
    const QRect picture = GetPictureRect(slot);
    if (m_size == ViewSize::Small || picture.isEmpty())
        return {};
    const bool isBadge = indicator == Indicator::StoredInAlbum || indicator == Indicator::LinkedFile;
    const int left = isBadge ? picture.x() - kIndicatorGap - kIndicatorSize.width()
                             : picture.x() + picture.width() + kIndicatorGap;
    const int top = picture.y() + picture.height() - PlaceFromBottom(indicator) * kIndicatorSize.height();
    return {QPoint(left, top), kIndicatorSize};
}

SlotHit PageGeometry::HitTest(QPoint point) const
{
    const QRect grid(m_origin, QSize(m_columns * m_cell.width(), m_rows * m_cell.height()));
    if (!grid.contains(point))
        return {};
    const int column = (point.x() - m_origin.x()) / m_cell.width();
    const int row = (point.y() - m_origin.y()) / m_cell.height();
    const int slot = FillsByColumn() ? column * m_rows + row : row * m_columns + column;

    using enum Indicator;
    for (const Indicator indicator : {Open, Properties, Sound, StoredInAlbum}) {
        if (GetPartRect(indicator, slot).contains(point))
            return {HitArea::Indicator, slot, indicator};
    }
    return {point.y() > GetPictureRect(slot).bottom() ? HitArea::Caption : HitArea::Picture, slot};
}

std::optional<int> PageGeometry::ArrowStep(int key) const
{
    const int across = FillsByColumn() ? m_rows : 1;
    const int down = FillsByColumn() ? 1 : m_columns;
    switch (key) {
    case Qt::Key_Left:
        return -across;
    case Qt::Key_Right:
        return across;
    case Qt::Key_Up:
        return -down;
    case Qt::Key_Down:
        return down;
    default:
        return std::nullopt;
    }
}

PageLayout PageGeometry::Layout(int occupied) const
{
    PageLayout layout{.size = m_size, .client = m_client};
    for (int slot = 0; slot < PageSize(); ++slot)
        layout.cells.push_back({GetCellRect(slot), GetPictureRect(slot), slot < occupied});
    return layout;
}

} // namespace tessaly
