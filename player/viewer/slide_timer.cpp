#include "player/viewer/slide_timer.h"

#include <FL/Fl.H>

namespace tessaly::viewer {

void SlideTimer::Start(int milliseconds)
{
    Stop();
    m_seconds = milliseconds / 1000.0;
    m_running = true;
    Fl::add_timeout(m_seconds, OnTimeout, this);
}

void SlideTimer::Stop()
{
    Fl::remove_timeout(OnTimeout, this);
    m_running = false;
}

void SlideTimer::OnTimeout(void* data)
{
    auto* timer = static_cast<SlideTimer*>(data);
    Fl::repeat_timeout(timer->m_seconds, OnTimeout, timer);
    timer->m_tick();
}

} // namespace tessaly::viewer
