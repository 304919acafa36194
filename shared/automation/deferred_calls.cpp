#include "shared/automation/deferred_calls.h"

#include "platform/base/answering_call.h"
#include "platform/base/nested_dispatch.h"
#include "shared/support/messages.h"

#include <QApplication>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryInterval = 20ms;

} // namespace

DeferredCalls::DeferredCalls(std::function<bool()> isBusy) : m_isBusy(std::move(isBusy))
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { RunWaiting(); });
}

bool DeferredCalls::IsMidCommand() const
{
    const bool held = QApplication::activePopupWidget() || (m_isBusy && m_isBusy());
    // That box holds no part of a document, and a call being answered asks nobody anything.
    if (AnsweringCall::IsActive() && IsReportBoxAlone())
        return held;
    return held || NestedDispatch::IsActive() || QApplication::activeModalWidget();
}

bool DeferredCalls::CanRunNow() const
{
    return m_waiting.empty() && !IsMidCommand();
}

void DeferredCalls::Post(std::function<void()> work)
{
    m_waiting.push_back(std::move(work));
    m_timer.start(0ms);
}

void DeferredCalls::RunOrPost(std::function<void()> work)
{
    if (CanRunNow())
        work();
    else
        Post(std::move(work));
}

void DeferredCalls::RunWaiting()
{
    while (!m_waiting.empty() && !IsMidCommand()) {
        const std::function<void()> work = std::move(m_waiting.front());
        m_waiting.pop_front();
        try {
            work();
        } catch (const std::exception& exception) {
            ReportException(exception);
        }
    }
    if (!m_waiting.empty())
        m_timer.start(kRetryInterval);
}

} // namespace tessaly
