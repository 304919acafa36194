#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace tessaly {

/// Background work of which only the newest request matters, such as a preview. One job runs at a time; a new
/// one asks it to stop and replaces any that waits. Used from the main thread only.
class LatestJob {
public:
    LatestJob();
    /// Does not wait: a job still running finishes unheard.
    ~LatestJob();
    Q_DISABLE_COPY_MOVE(LatestJob)

    /// `work(std::stop_token)` runs on the thread pool and may outlive this object, so it must own all that
    /// it uses. Unless the job is stale by then, the messages that it queued are passed on and `deliver` gets
    /// its result on the main thread. If it throws, that is reported in place of the delivery.
    template <typename Work, typename Deliver>
    void Start(Work work, Deliver deliver)
    {
        auto result = std::make_shared<std::optional<std::invoke_result_t<Work&, std::stop_token>>>();
        Enqueue(
            [result, work = std::move(work)](std::stop_token stop) mutable { result->emplace(work(stop)); },
            [result, deliver = std::move(deliver)]() mutable {
                if (*result)
                    deliver(std::move(**result));
            });
    }

    void Cancel();

    /// Whether a result is still to come.
    bool IsPending() const;

private:
    struct State;

    void Enqueue(std::function<void(std::stop_token)> work, std::function<void()> deliver);

    std::shared_ptr<State> m_state;
};

} // namespace tessaly
