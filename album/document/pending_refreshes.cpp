#include "album/document/pending_refreshes.h"

#include "shared/support/messages.h"

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kRetryInterval = 250ms;
constexpr auto kPatience = 10s;
/// The patience counts tries, so that the time a try waits behind a command or long work costs none.
constexpr int kTries = kPatience / kRetryInterval;

} // namespace

PendingRefreshes::PendingRefreshes(Refresh refresh, std::function<bool()> isBusy)
    : m_refresh(std::move(refresh)), m_gate(std::move(isBusy))
{
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { TryWhenFree(); });
}

void PendingRefreshes::Add(const QString& picId, StoredChecksums checksums)
{
    m_pending.insert(picId, {checksums, kTries});
    m_timer.start(0ms);
}

void PendingRefreshes::TryWhenFree()
{
    if (std::exchange(m_held, true))
        return;
    m_gate.RunOrPost([this] {
        m_held = false;
        TryAll();
    });
}

void PendingRefreshes::TryAll()
{
    const MessageCapture unheard;
    const auto due = m_pending;
    for (const auto& [picId, pending] : due.asKeyValueRange()) {
        // A refresh may remove others, or add this one again with a new count.
        if (m_refresh(picId, pending.checksums) || pending.triesLeft <= 1)
            m_pending.remove(picId);
        else if (const auto entry = m_pending.find(picId); entry != m_pending.end())
            --entry->triesLeft;
    }
    if (!m_pending.isEmpty())
        m_timer.start(kRetryInterval);
}

} // namespace tessaly
