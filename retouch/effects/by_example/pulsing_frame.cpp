#include "retouch/effects/by_example/pulsing_frame.h"

#include <QEvent>
#include <QPainter>

namespace tessaly {
namespace {

constexpr int kBandWidth = 5;
constexpr int kOverhang = 2;
constexpr int kTickMilliseconds = 50;
constexpr int kPhases = 256;
constexpr int kPhasesPerTick = 4;

} // namespace

PulsingFrame::PulsingFrame(QWidget& framed) : QWidget(framed.parentWidget())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    framed.installEventFilter(this);
    m_timer.start(kTickMilliseconds, this);
}

bool PulsingFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        setGeometry(static_cast<QWidget*>(watched)->geometry() + (QMargins() + kOverhang));
        setMask(QRegion(rect()) - (rect() - (QMargins() + kBandWidth)));
    }
    return false;
}

void PulsingFrame::timerEvent(QTimerEvent*)
{
    m_phase = (m_phase + kPhasesPerTick) % kPhases;
    update();
}

void PulsingFrame::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor(0, 0, m_phase <= kPhases / 2 ? kPhases - 1 - m_phase : m_phase));
}

} // namespace tessaly
