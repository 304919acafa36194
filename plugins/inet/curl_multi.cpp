#include "plugins/inet/curl_multi.h"

#include "platform/base/nested_dispatch.h"
#include "plugins/inet/inet_exception.h"
#include "shared/support/progress_dialog.h"

#include <QCoreApplication>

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

/// The longest that events wait while curl has nothing to do.
constexpr int kSliceMilliseconds = 10;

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
}

CurlMulti::~CurlMulti()
{
    // Transfers hold this object, so none is left; the cleanup closes the cached connections.
    curl_multi_cleanup(m_multi);
}

WaitEnd CurlMulti::Wait(const CurlTransfer& transfer, CDlgProgress* progress, const QDeadlineTimer& deadline,
                        const std::function<void()>& afterEvents)
{
    const NestedDispatch nested;
    Work();
    while (transfer.m_running) {
        if (deadline.hasExpired())
            throw CKVInetException(InetError::TimeLimit);
        if (progress && progress->IsCancelled())
            return WaitEnd::Interrupted;
        const int slice =
            deadline.isForever() ? kSliceMilliseconds : std::min(kSliceMilliseconds, Milliseconds(deadline));
        curl_multi_poll(m_multi, nullptr, 0, slice, nullptr);
        Work();
        QCoreApplication::processEvents();
        if (afterEvents)
            afterEvents();
    }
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

void CurlMulti::Work()
{
    int running = 0;
    curl_multi_perform(m_multi, &running);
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
