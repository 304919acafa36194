#include "shelf/panes/label_band.h"

#include "shared/appearance/bookcase.h"

#include <algorithm>

namespace tessaly {

int LabelBand::Height()
{
    return kTopStripHeight + kShelfLabelSize.height();
}

void LabelBand::SetCount(int count)
{
    m_count = count;
    m_first = std::max(0, std::min(m_first, count - 1));
}

bool LabelBand::Overflows() const
{
    return (m_width - kLeftEdgeWidth) / kShelfLabelCellWidth + m_first < m_count;
}

QRect LabelBand::GetLabelArea() const
{
    return {kLeftEdgeWidth, 0, m_width - kLeftEdgeWidth - GetArrowRect(Qt::RightArrow).width(), Height()};
}

QRect LabelBand::GetLabelRect(int index) const
{
    if (index < m_first)
        return {};
    return {kLeftEdgeWidth + (index - m_first) * kShelfLabelCellWidth, kTopStripHeight, kShelfLabelCellWidth,
            kShelfLabelSize.height()};
}

QRect LabelBand::GetArrowRect(Qt::ArrowType arrow) const
{
    if (arrow == Qt::LeftArrow && m_first > 0)
        return {QPoint(0, kTopStripHeight), kShelfArrowSize};
    if (arrow == Qt::RightArrow && Overflows())
        return {QPoint(m_width - kShelfArrowSize.width(), kTopStripHeight), kShelfArrowSize};
    return {};
}

std::optional<int> LabelBand::LabelAt(QPoint point) const
{
    const int index = (point.x() - kLeftEdgeWidth) / kShelfLabelCellWidth + m_first;
    if (!GetLabelArea().contains(point) || index >= m_count)
        return std::nullopt;
    return index;
}

Qt::ArrowType LabelBand::ArrowAt(QPoint point) const
{
    for (const Qt::ArrowType arrow : {Qt::LeftArrow, Qt::RightArrow}) {
        QRect column = GetArrowRect(arrow);
        column.setTop(0);
        if (!column.isEmpty() && column.contains(point))
            return arrow;
    }
    return Qt::NoArrow;
}

std::optional<int> LabelBand::DropTargetAt(QPoint point) const
{
    return LabelAt({std::max(point.x(), kLeftEdgeWidth), point.y()});
}

void LabelBand::Scroll(Qt::ArrowType arrow)
{
    if (!GetArrowRect(arrow).isEmpty())
        m_first = std::clamp(m_first + (arrow == Qt::LeftArrow ? -1 : 1), 0, std::max(0, m_count - 1));
}

void LabelBand::EnsureVisible(int index)
{
    if (index < 0)
        return;
    m_first = std::min(m_first, index);
    // A label that is cut short can't be read, so it doesn't count.
    while (m_first < index &&
           GetLabelRect(index).left() + kShelfLabelSize.width() > GetLabelArea().right() + 1)
        ++m_first;
}

} // namespace tessaly
