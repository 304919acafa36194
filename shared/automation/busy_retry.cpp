#include "shared/automation/busy_retry.h"

#include "platform/base/errors.h"
#include "platform/base/nested_dispatch.h"
#include "shared/automation/notifications.h"
#include "shared/support/progress_dialog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tessaly {
namespace {

/// Calls that arrive meanwhile are answered as during any call; the user's input reaches only the progress
/// window, whose Stop ends the wait.
void DispatchFor(std::chrono::milliseconds duration)
{
    const NestedDispatch waiting;
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

Result RetryWhileBusy(const std::function<Result()>& call, std::chrono::milliseconds limit)
{
    QElapsedTimer since;
    since.start();
    std::optional<CDlgProgress> progress;
    for (;;) {
        const Result result = call();
        if (result != E_ALBUM_BUSY)
            return result;
        const std::chrono::milliseconds left{limit.count() - since.elapsed()};
        if (left <= std::chrono::milliseconds::zero())
            throw Error({}, E_ALBUM_BUSY);
        if (!progress) {
            progress.emplace(StringId::None, StringId::None, Animation::None, StopButton::Shown);
            progress->Create();
        }
        DispatchFor(std::min(left, automation::kBusyRetryInterval));
        if (progress->IsCancelled())
            return E_CANCELLED;
    }
}

} // namespace tessaly
