#pragma once

#include "shared/support/progress_dialog.h"

#include <QThread>

#include <deque>
#include <future>

namespace tessaly {

/// Runs a job on each core, and hands out the outcomes in the order in which the jobs were started.
/// The destructor waits for those that are left.
template <typename Outcome>
class OrderedJobs {
public:
    explicit OrderedJobs(CDlgProgress& progress) : m_progress(progress) {}

    bool IsEmpty() const { return m_running.empty(); }
    /// Take one before starting another, which bounds the memory in use.
    bool IsFull() const { return std::ssize(m_running) >= m_capacity; }

    void Start(std::function<Outcome()> job)
    {
        m_running.push_back(std::async(std::launch::async, std::move(job)));
    }

    /// Waits for the oldest job, also after Stop, and keeps the progress dialog alive meanwhile.
    Outcome Take()
    {
        constexpr std::chrono::milliseconds kPatience{20};
        std::future<Outcome> oldest = std::move(m_running.front());
        m_running.pop_front();
        while (oldest.wait_for(kPatience) != std::future_status::ready)
            m_progress.IsCancelled();
        return oldest.get();
    }

private:
    CDlgProgress& m_progress;
    /// A few more than there are cores, so that none idles behind one slow job.
    const int m_capacity = QThread::idealThreadCount() * 3 / 2;
    std::deque<std::future<Outcome>> m_running;
};

} // namespace tessaly
