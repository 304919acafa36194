#include "shared/support/latest_job.h"

#include "shared/support/messages.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <utility>

namespace tessaly {

/// Touched by the main thread alone. `deliver` belongs to the waiting work if there is any, else to the
/// running.
struct LatestJob::State : std::enable_shared_from_this<State> {
    std::function<void(std::stop_token)> waiting;
    std::function<void()> deliver;
    std::stop_source stop;
    bool running = false;

    void RunWaiting();
    void Finish(MessageRecords messages);
};

void LatestJob::State::RunWaiting()
{
    if (running || !waiting)
        return;
    running = true;
    stop = {};
    QThreadPool::globalInstance()->start([work = std::exchange(waiting, {}), token = stop.get_token(),
                                          owner = weak_from_this(),
                                          mainThread = QCoreApplication::instance()] {
        MessageCapture capture;
        try {
            work(token);
        } catch (const std::exception& exception) {
            ReportException(exception);
        }
        QMetaObject::invokeMethod(mainThread, [owner, messages = capture.Take()] {
            if (const auto state = owner.lock())
                state->Finish(messages);
        });
    });
}

void LatestJob::State::Finish(MessageRecords messages)
{
    running = false;
    if (stop.stop_requested()) {
        RunWaiting();
        return;
    }
    PostMessageRecords(std::move(messages));
    std::exchange(deliver, {})();
}

LatestJob::LatestJob() : m_state(std::make_shared<State>()) {}

LatestJob::~LatestJob()
{
    Cancel();
}

void LatestJob::Cancel()
{
    m_state->stop.request_stop();
    m_state->waiting = {};
    m_state->deliver = {};
}

bool LatestJob::IsPending() const
{
    return m_state->deliver != nullptr;
}

void LatestJob::Enqueue(std::function<void(std::stop_token)> work, std::function<void()> deliver)
{
    m_state->stop.request_stop();
    m_state->waiting = std::move(work);
    m_state->deliver = std::move(deliver);
    m_state->RunWaiting();
}

} // namespace tessaly
