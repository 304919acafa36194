#pragma once

#include "printing/layout/editor/layout_tracker.h"
#include "printing/layout/layout_document.h"
#include "shared/support/latest_job.h"

#include <QWidget>

namespace tessaly {

/// Shows a layout on a picture of the paper, and lets the user select, move and size its objects.
class CCPView : public QWidget {
    Q_OBJECT

public:
    /// Selects the first object.
    explicit CCPView(CCPDoc& document, QWidget* parent = nullptr);

    /// The printable area, in this widget's pixels.
    QRect PageRect() const;

    const CCPLayoutObj* Selection() const;
    /// Of the selection, following a drag that is under way.
    PageFractions SelectedRect() const;

    /// Keeps the selection on the page.
    void SetObjectRect(const PageFractions& rect);
    /// Opens the Text dialog on a new object, which stays only after OK.
    void AddObject(CCPLayoutObj object);
    /// Neither does anything to the picture.
    bool EditSelection();
    void DeleteSelection();

signals:
    /// Another object is selected, or the selection has another rectangle.
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// From the printer's dots to this widget's pixels.
    QTransform PaperTransform() const;
    std::optional<std::size_t> ObjectAt(QPoint point) const;
    void Select(std::optional<std::size_t> index);
    void ShowSelection();
    void LoadPicture();

    CCPDoc& m_document;
    std::optional<std::size_t> m_selected;
    CLayoutTracker m_tracker;
    PrintImage m_picture;
    LatestJob m_pictureJob;
};

} // namespace tessaly
