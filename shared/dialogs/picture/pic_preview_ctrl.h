#pragma once

#include "shared/dialogs/picture/pic_button.h"
#include "shared/geometry/pic_tracker.h"
#include "shared/geometry/zoom.h"

namespace tessaly {

enum class PickCursor { Cross, Dropper };

/// A picture pane that zooms and scrolls. A press goes to the first mode that is on: the marker, the
/// selection, panning, picking; with none, it is a click for the dialog.
class CPicPreviewCtrl : public CPicButton {
    Q_OBJECT

public:
    explicit CPicPreviewCtrl(QWidget* parent = nullptr);

    void Redraw() override;

    // The view

    /// `contentSize` stands in for the picture's size while there is no picture.
    void SetScrolling(bool on, QSize contentSize = {});
    bool CanScroll(Qt::Orientation orientation) const;
    /// Negative along a side where the picture is centred in a larger pane.
    QPoint ScrollPosition() const;
    /// Does not emit Scrolled.
    void SetScrollPosition(QPoint position);
    void CenterContent();
    Zoom GetZoom() const { return m_zoom; }
    void SetZoom(Zoom zoom);

    // Modes

    void EnablePanning(bool on);
    void EnablePicking(bool on, PickCursor cursor = PickCursor::Cross);
    /// Picking that goes on while the button is held.
    void EnableTracing(bool on);

    /// The crop rectangle, in picture coordinates. Switching it on removes the markers, unless it is empty.
    void EnableSelection(bool on);
    void SetSelection(const QRect& rect);
    QRect GetSelection() const { return m_selection; }

    /// A rectangle in client coordinates that the user moves about. Either marker ends the selection.
    void SetMarker(const QRect& rect);
    /// A ring in picture coordinates. It only shows a place, so picking goes on.
    void SetRoundMarker(const QRect& rect);
    void ClearMarker();
    /// Empty when there is none.
    QRect GetMarker() const { return m_marker ? m_marker->rect : QRect(); }

signals:
    /// By the user.
    void Scrolled(QPoint position);
    /// In picture coordinates, which may lie outside the picture.
    void PointPicked(QPoint point);
    void PointTraced(QPoint point);
    /// In picture coordinates; also while the rectangle is being dragged.
    void SelectionChanged(const QRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Marker, Selection, Pan, Trace };

    struct Marker {
        QRect rect;
        bool round = false;
    };

    void LayOut();
    void RememberRelativePosition();
    QRect PictureArea() const;
    QRect ToClient(const QRect& rect) const;
    QRect ToPicture(const QRect& rect) const;
    QPoint ToPicture(QPoint point) const;

    bool HasMovableMarker() const { return m_marker && !m_marker->round; }
    bool CanPan() const;
    void ShowMarker(const Marker& marker);
    void PlaceMarker(const QRect& rect);
    void PressMarker(QPoint point);
    void PressSelection(QPoint point);
    void FinishSelection();
    void SyncTracker();
    void UpdateCursor();
    QCursor CursorAt(QPoint point) const;

    void PaintMarker(QPainter& painter) const;
    void PaintSelection(QPainter& painter) const;

    Zoom m_zoom;
    QSize m_contentSize{0, 0};
    QSize m_clientSize{0, 0};
    /// How far each bar is along, 0 to 1: what stays the same when the zoom or the pane's size changes.
    QPointF m_relativePosition;
    bool m_scrolling = false;
    bool m_centered = false;
    bool m_movingBars = false; ///< the bars are being set by us, not by the user

    bool m_panning = false;
    bool m_tracing = false;
    bool m_selectionOn = false;
    std::optional<QCursor> m_pickCursor;
    std::optional<Marker> m_marker;
    QRect m_selection;
    CPicTracker m_tracker;

    Drag m_drag = Drag::None;
    QPoint m_lastPoint;
};

} // namespace tessaly
