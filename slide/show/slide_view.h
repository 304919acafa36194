#pragma once

#include "platform/desktop/screen_saver_inhibitor.h"
#include "slide/show/slide_doc.h"

#include <QElapsedTimer>
#include <QWidget>

namespace tessaly {

/// Shows the document's pictures on black, and runs the show: its timer, its sounds and its music.
class CSlideView : public QWidget {
    Q_OBJECT

public:
    explicit CSlideView(CSlideDoc& doc, QWidget* parent = nullptr);
    ~CSlideView() override;

    /// From the current picture, or the first. False, with nothing started, when no picture can be shown.
    bool Start();
    void Stop();
    bool IsRunning() const { return m_timer.isActive(); }
    /// Stops, falls silent and forgets the picture: call it before the document opens another album.
    void Reset();

    /// Goes round the end, unless that is the end of a timed show.
    void Advance(Direction direction);
    /// Forward gives the first picture, backward the last.
    void StepFromEnd(Direction direction);
    const std::optional<Slide>& Current() const { return m_slide; }

    /// After the document's settings have changed.
    void ApplyProps();

signals:
    /// The show has run out of pictures, and stopped.
    void Ended();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool Step(std::optional<qsizetype> from, Direction direction);
    void OnTimer();
    void SetPictureArea();
    void FitToWindow();

    CSlideDoc& m_doc;
    std::optional<Slide> m_slide;
    QImage m_fitted;
    QTimer m_timer;
    QElapsedTimer m_sinceAdvance;
    std::optional<ScreenSaverInhibitor> m_inhibitor;
};

} // namespace tessaly
