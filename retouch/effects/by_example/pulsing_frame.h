#pragma once

#include <QBasicTimer>
#include <QWidget>

namespace tessaly {

/// A band of pulsing blue that lies over the edge of a sibling widget, and follows it.
class PulsingFrame : public QWidget {
public:
    explicit PulsingFrame(QWidget& framed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_phase = 0;
};

} // namespace tessaly
