#pragma once

// A repeating timer of the toolkit's main loop, stopped when it goes away.

#include <functional>

namespace tessaly::viewer {

class SlideTimer {
public:
    explicit SlideTimer(std::function<void()> tick) : m_tick(std::move(tick)) {}
    SlideTimer(const SlideTimer&) = delete;
    SlideTimer& operator=(const SlideTimer&) = delete;
    ~SlideTimer() { Stop(); }

    void Start(int milliseconds);
    void Stop();
    bool IsRunning() const { return m_running; }

private:
    static void OnTimeout(void* data);

    std::function<void()> m_tick;
    double m_seconds = 0;
    bool m_running = false;
};

} // namespace tessaly::viewer
