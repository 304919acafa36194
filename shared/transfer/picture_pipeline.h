#pragma once

#include "shared/database/pictures.h"
#include "shared/support/messages.h"

#include <QThreadPool>

#include <deque>
#include <future>

namespace tessaly {

/// Prepares pictures on all cores and hands them back in the order in which they were added. It works only a
/// bounded way ahead of its taker, so any number of jobs may be added, at any time. For one thread.
class PicturePipeline {
public:
    using Work = std::function<std::optional<PreparedPicture>()>;

    struct Outcome {
        std::optional<PreparedPicture> picture;
        MessageRecords messages; ///< what the work reported or threw
    };

    PicturePipeline() = default;
    /// Waits for the jobs that are running, and drops the others.
    ~PicturePipeline();
    Q_DISABLE_COPY_MOVE(PicturePipeline)

    /// `bytes` is about the size of the result.
    void Add(Work work, qint64 bytes = 0);
    bool IsEmpty() const { return m_waiting.empty() && m_started.empty(); }

    /// The next outcomes, gathered for this long at most; perhaps none.
    std::vector<Outcome> Take(std::chrono::milliseconds patience);

private:
    struct Job {
        Work work;
        qint64 bytes = 0;
        std::future<Outcome> outcome;
    };

    void StartJobs();

    std::deque<Job> m_waiting;
    std::deque<Job> m_started;
    qint64 m_startedBytes = 0;
    QThreadPool m_pool;
};

} // namespace tessaly
