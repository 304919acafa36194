#pragma once

#include <QRect>

#include <optional>

namespace tessaly {

/// Where the labels of the shelves and their two scroll arrows lie in the shelf-list pane.
class LabelBand {
public:
    static int Height();

    void SetWidth(int width) { m_width = width; }
    void SetCount(int count);
    int FirstVisible() const { return m_first; }

    QRect GetLabelArea() const;
    /// With the partition to its right; empty for a label that is scrolled off to the left.
    QRect GetLabelRect(int index) const;
    /// Empty while the arrow is not shown.
    QRect GetArrowRect(Qt::ArrowType arrow) const;

    std::optional<int> LabelAt(QPoint point) const;
    Qt::ArrowType ArrowAt(QPoint point) const;
    /// As LabelAt, but left of the labels counts as the first visible one.
    std::optional<int> DropTargetAt(QPoint point) const;

    /// By one label, if that arrow is shown.
    void Scroll(Qt::ArrowType arrow);
    void EnsureVisible(int index);

private:
    bool Overflows() const;

    int m_width = 0;
    int m_count = 0;
    int m_first = 0;
};

} // namespace tessaly
