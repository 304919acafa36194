#include "shared/transfer/picture_pipeline.h"

#include "shared/database/reporting.h"

namespace tessaly {
namespace {

/// Enough to keep the cores busy while the taker commits.
constexpr int kJobsAheadPerThread = 8;
constexpr qint64 kMaxBytesAhead = qint64{256} << 20;

} // namespace

PicturePipeline::~PicturePipeline()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void PicturePipeline::Add(Work work, qint64 bytes)
{
    m_waiting.push_back({std::move(work), bytes});
    StartJobs();
}

std::vector<PicturePipeline::Outcome> PicturePipeline::Take(std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::vector<Outcome> outcomes;
    qint64 takenBytes = 0;
    while (!m_started.empty() &&
           m_started.front().outcome.wait_until(deadline) == std::future_status::ready) {
        Job& job = m_started.front();
        outcomes.push_back(job.outcome.get());
        takenBytes += job.bytes;
        m_startedBytes -= job.bytes;
        m_started.pop_front();
        StartJobs();
        if (takenBytes >= kMaxBytesAhead || std::chrono::steady_clock::now() >= deadline)
            break;
    }
    return outcomes;
}

void PicturePipeline::StartJobs()
{
    const int maxJobs = kJobsAheadPerThread * m_pool.maxThreadCount();
    while (!m_waiting.empty() && std::ssize(m_started) < maxJobs && m_startedBytes < kMaxBytesAhead) {
        Job& job = m_started.emplace_back(std::move(m_waiting.front()));
        m_waiting.pop_front();
        m_startedBytes += job.bytes;

        auto promise = std::make_shared<std::promise<Outcome>>();
        job.outcome = promise->get_future();
        m_pool.start([promise, work = std::move(job.work)] {
            MessageCapture messages;
            auto picture = Reported(work);
            promise->set_value({std::move(picture), messages.Take()});
        });
    }
}

} // namespace tessaly
