#include "plugins/inet/curl_multi.h"

#include "platform/base/nested_dispatch.h"
#include "plugins/inet/inet_exception.h"
#include "shared/support/progress_dialog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <limits>
#include <mutex>
#include <new>

namespace tessaly::inet {
namespace {

void InitialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int Milliseconds(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

} // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<CurlMulti> multi)
    : m_multi(std::move(multi)), m_easy(curl_easy_init())
{
    if (!m_easy)
        throw std::bad_alloc();
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
}

CurlTransfer::~CurlTransfer()
{
    Abandon();
    curl_easy_cleanup(m_easy);
}

void CurlTransfer::Start()
{
    Abandon();
    m_code = CURLE_OK;
    m_multi->Add(*this);
}

void CurlTransfer::Abandon()
{
    if (m_running)
        m_multi->Remove(*this);
}

CurlMulti::CurlMulti()
{
    InitialiseCurl();
    m_multi = curl_multi_init();
    if (!m_multi)
        throw std::bad_alloc();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlMulti::OnSocket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlMulti::OnTimer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout(this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMulti::~CurlMulti()
{
    // Transfers hold this object, so none is left; the cleanup closes the cached connections.
    curl_multi_cleanup(m_multi);
}

WaitEnd CurlMulti::Wait(const CurlTransfer& transfer, CDlgProgress* progress, const QDeadlineTimer& deadline,
                        const std::function<void()>& afterEvents)
{
    QTimer alarm; // only wakes the loop when the deadline comes
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    const NestedDispatch nested;
    while (transfer.m_running) {
        m_retired.clear();
        if (deadline.hasExpired())
            throw CKVInetException(InetError::TimeLimit);
        if (progress && progress->IsCancelled())
            return WaitEnd::Interrupted;
        // The dialog dispatches events too, and the run may have ended in them: then no event may come.
        if (!transfer.m_running)
            break;
        // A timer may fire a little early, so it is set again until the deadline has really passed.
        if (!deadline.isForever() && !alarm.isActive())
            alarm.start(std::max(1, Milliseconds(deadline)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (afterEvents)
            afterEvents();
    }
    m_retired.clear();
    return WaitEnd::Done;
}

void CurlMulti::Add(CurlTransfer& transfer)
{
    transfer.m_running = true;
    if (curl_multi_add_handle(m_multi, transfer.m_easy) != CURLM_OK) {
        transfer.m_running = false;
        transfer.m_code = CURLE_OUT_OF_MEMORY;
    }
}

void CurlMulti::Remove(CurlTransfer& transfer)
{
    curl_multi_remove_handle(m_multi, transfer.m_easy);
    transfer.m_running = false;
}

int CurlMulti::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<CurlMulti*>(self)->WatchSocket(socket, what);
    return 0;
}

int CurlMulti::OnTimer(CURLM*, long milliseconds, void* self)
{
    auto& timer = static_cast<CurlMulti*>(self)->m_timer;
    // The action can't be taken from inside libcurl: even a time-out of 0 goes through the event loop.
    if (milliseconds < 0)
        timer.stop();
    else
        timer.start(static_cast<int>(std::min<long>(milliseconds, std::numeric_limits<int>::max())));
    return 0;
}

void CurlMulti::WatchSocket(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE) {
        if (const auto found = m_watches.find(socket); found != m_watches.end()) {
            Retire(found->second.read);
            Retire(found->second.write);
            m_watches.erase(found);
        }
        return;
    }
    Watch& watch = m_watches[socket];
    Enable(watch.read, socket, true, what & CURL_POLL_IN);
    Enable(watch.write, socket, false, what & CURL_POLL_OUT);
}

void CurlMulti::Enable(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, bool readable,
                       bool wanted)
{
    if (notifier) {
        notifier->setEnabled(wanted);
        return;
    }
    if (!wanted)
        return;
    notifier =
        std::make_unique<QSocketNotifier>(socket, readable ? QSocketNotifier::Read : QSocketNotifier::Write);
    const int events = readable ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
    connect(notifier.get(), &QSocketNotifier::activated, this,
            [this, socket, events] { Act(socket, events); });
}

void CurlMulti::Retire(std::unique_ptr<QSocketNotifier>& notifier)
{
    if (notifier) {
        notifier->setEnabled(false);
        m_retired.push_back(std::move(notifier));
    }
}

void CurlMulti::Act(curl_socket_t socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    CollectFinished();
}

void CurlMulti::CollectFinished()
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode code = message->data.result;
        if (transfer) {
            Remove(*transfer);
            transfer->m_code = code;
        }
    }
}

} // namespace tessaly::inet
