#pragma once

#include "shared/appearance/cell_decoration.h"
#include "shared/appearance/page_painter.h"
#include "shared/database/data_field.h"

#include <optional>
#include <span>

namespace tessaly {

inline constexpr QSize kSmallCellSize(115, 125);
inline constexpr QSize kMediumCellSize(330, 198);

/// The lines that a field takes in the Large view.
int LargeFieldLines(DataFieldId field);

enum class HitArea { Nothing, Indicator, Picture, Caption };

struct SlotHit {
    HitArea area = HitArea::Nothing;
    int slot = 0;
    Indicator indicator = Indicator::Open; ///< of HitArea::Indicator; either badge counts as StoredInAlbum
};

/// Where everything lies on a page. Its cells are numbered from 0 in the album's order: these are the slots.
class PageGeometry {
public:
    PageGeometry(ViewSize size, PageKind kind, QSize client, int lineHeight,
                 std::span<const DataFieldId> fields = {});

    ViewSize Size() const { return m_size; }
    int LineHeight() const { return m_lineHeight; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int PageSize() const { return m_rows * m_columns; }

    QRect GetCellRect(int slot) const;
    /// The box in which the picture is centred; empty when the caption leaves no room.
    QRect GetPictureRect(int slot) const;
    QRect GetCaptionRect(int slot) const;
    /// Empty where there are no indicators.
    QRect GetPartRect(Indicator indicator, int slot) const;

    /// As though every slot held a picture with a sound.
    SlotHit HitTest(QPoint point) const;

    /// How far an arrow key moves in the album; nothing for another key.
    std::optional<int> ArrowStep(int key) const;

    /// For the page painters, with the first `occupied` slots filled.
    PageLayout Layout(int occupied) const;

private:
    void LayOutSmall();
    void LayOutMedium();
    void LayOutLarge(int textLines);
    /// Places the largest picture box at the top of `room`, less the film's edges or else `margin`.
    void PlacePictureIn(const QRect& room, int margin);
    bool FillsByColumn() const { return m_size == ViewSize::Medium && m_kind == PageKind::AlbumPage; }

    ViewSize m_size;
    PageKind m_kind;
    QRect m_client;
    int m_lineHeight;

    int m_rows = 1;
    int m_columns = 1;
    QPoint m_origin;
    QSize m_cell;
    // Relative to their cell.
    QRect m_picture;
    QRect m_caption;
};

} // namespace tessaly
