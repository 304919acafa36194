#include "shared/automation/busy_retry.h"

#include "platform/base/errors.h"
#include "platform/base/nested_dispatch.h"
#include "shared/automation/notifications.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tessaly {
namespace {

void DispatchFor(std::chrono::milliseconds duration)
{
    const NestedDispatch waiting;
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

Result RetryWhileBusy(const std::function<Result()>& call, std::chrono::milliseconds limit)
{
    QElapsedTimer since;
    since.start();
    for (;;) {
        const Result result = call();
        if (result != E_ALBUM_BUSY)
            return result;
        const std::chrono::milliseconds left{limit.count() - since.elapsed()};
        if (left <= std::chrono::milliseconds::zero())
            throw Error({}, E_SERVER_NOT_ANSWERING);
        DispatchFor(std::min(left, automation::kBusyRetryInterval));
    }
}

} // namespace tessaly
