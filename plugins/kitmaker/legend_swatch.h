#pragma once

// The coloured square that ties a label to its slice of a chart.

#include <QColor>
#include <QWidget>

namespace tessaly {

/// Stands left of its label, in the same row. The square's side is a line's height less 4, sunk into the
/// window, and the label starts one and a half sides from its left edge.
class CLegendSwatch : public QWidget {
public:
    explicit CLegendSwatch(QWidget* parent = nullptr);

    void SetColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int Side() const;

    QColor m_color;
};

} // namespace tessaly
