#include "album/document/pending_refreshes.h"

#include "shared/support/messages.h"

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryInterval = 250ms;
constexpr auto kPatience = 10s;

} // namespace

PendingRefreshes::PendingRefreshes(Refresh refresh) : m_refresh(std::move(refresh))
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { TryAll(); });
}

void PendingRefreshes::Add(const QString& picId, StoredChecksums checksums)
{
    m_pending.insert(picId, {checksums, QDeadlineTimer(kPatience)});
    m_timer.start(0ms);
}

void PendingRefreshes::TryAll()
{
    const MessageCapture unheard;
    const auto due = m_pending;
    for (const auto& [picId, pending] : due.asKeyValueRange()) {
        if (m_refresh(picId, pending.checksums) || pending.deadline.hasExpired())
            m_pending.remove(picId);
    }
    if (!m_pending.isEmpty())
        m_timer.start(kRetryInterval);
}

} // namespace tessaly
