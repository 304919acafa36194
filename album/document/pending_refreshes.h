#pragma once

#include "shared/automation/deferred_calls.h"

#include <QHash>
#include <QTimer>

#include <functional>

namespace tessaly {

/// What another program says it has stored: CRC-32 values, 0 where it doesn't say.
struct StoredChecksums {
    quint32 picture = 0;
    quint32 thumbnail = 0;
};

/// Pictures that another program has changed, and may still be writing: each is tried four times a second
/// until its refresh succeeds, for ten seconds of tries at most. Failures are never shown. A try that comes
/// due in the middle of a command, a dialog or long work waits until that is over, as other programs' changes
/// do.
class PendingRefreshes {
public:
    using Refresh = std::function<bool(const QString& picId, StoredChecksums checksums)>;

    /// `isBusy` names the document's long work, as for DeferredCalls.
    PendingRefreshes(Refresh refresh, std::function<bool()> isBusy);

    void Add(const QString& picId, StoredChecksums checksums);
    void Remove(const QString& picId) { m_pending.remove(picId); }
    void Clear() { m_pending.clear(); }
    bool Contains(const QString& picId) const { return m_pending.contains(picId); }

private:
    struct CPendingRefresh {
        StoredChecksums checksums;
        int triesLeft = 0;
    };

    void TryWhenFree();
    void TryAll();

    Refresh m_refresh;
    QHash<QString, CPendingRefresh> m_pending;
    QTimer m_timer;
    DeferredCalls m_gate;
    bool m_held = false;
};

} // namespace tessaly
