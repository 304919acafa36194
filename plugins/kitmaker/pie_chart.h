#pragma once

// A pie of shares, drawn at twice its size and reduced, so that its edges are smooth.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <vector>

namespace tessaly {

struct PieSlice {
    double percent = 0;
    QColor color;
};

/// The slices run clockwise from twelve o'clock, in their order, inside a black outline, on `background`.
/// Slices beyond a full circle are cut off. `side` is in device-independent pixels.
QImage RenderPie(const std::vector<PieSlice>& slices, int side, const QColor& background,
                 qreal devicePixelRatio);

/// Shows the pie as large as it fits, in the middle, on the window's colour.
class CPieChart : public QWidget {
public:
    explicit CPieChart(QWidget* parent = nullptr);

    void SetSlices(std::vector<PieSlice> slices);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Side() const;

    std::vector<PieSlice> m_slices;
    QImage m_image; ///< drawn once for each size
};

} // namespace tessaly
