#include "album/plugin_host/waiting_calls.h"

#include "platform/base/nested_dispatch.h"

#include <QCoreApplication>
#include <QThread>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kAnsweringInterval = 100ms;

} // namespace

void WaitingCalls::Answer()
{
    if (!m_next.hasExpired() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    const NestedDispatch answering;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_next.setRemainingTime(kAnsweringInterval);
}

} // namespace tessaly
