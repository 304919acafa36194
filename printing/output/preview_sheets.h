#pragma once

#include "printing/core/page_metrics.h"
#include "printing/pages/image_loader.h"

#include <QAbstractScrollArea>
#include <QTimer>

namespace tessaly {

enum class PreviewZoom { WholePage, Halfway, Close };

/// Sheets of paper side by side. Their texts show at once, their pictures as these are decoded.
class PreviewSheets : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PreviewSheets(QWidget* parent = nullptr);

    /// The source must outlive this.
    void SetUp(const PrintSource& source, const PageMetrics& metrics);
    /// `places` is the number of sheets that room is made for.
    void Show(std::vector<Page> pages, int places);

    PreviewZoom Zoom() const { return m_zoom; }
    /// What lies under `anchor`, or in the middle, stays there.
    void SetZoom(PreviewZoom zoom, std::optional<QPoint> anchor = {});

    /// Whether all pictures are there.
    bool IsComplete() const;

signals:
    void ZoomChanged();
    /// The wheel was turned while there is nothing to scroll; forward is positive.
    void TurnRequested(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Arrange();
    void LoadImages();
    void GatherImages();
    QSize SheetSize() const;
    /// All sheets, without the border around them, in the viewport.
    QRect SheetsRect() const;

    const PrintSource* m_source = nullptr;
    PageMetrics m_metrics;
    std::vector<Page> m_pages;
    int m_places = 1;
    PreviewZoom m_zoom = PreviewZoom::WholePage;
    double m_scale = 0; ///< pixels for each dot
    double m_loadedScale = 0;
    std::shared_ptr<ImageLoader> m_loader;
    bool m_gathering = false;
    PageImages m_images; ///< of an earlier, coarser scale until the loader has better ones
    QTimer m_gatherTimer;
    int m_wheelAngle = 0;
};

} // namespace tessaly
