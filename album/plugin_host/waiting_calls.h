#pragma once

#include <QDeadlineTimer>

namespace tessaly {

/// A plug-in run may dispatch no events of its own for a long time: the calls of other programs are read
/// between its calls to any object of the run, every so often, and refused as busy while it runs. The user's
/// input waits.
class WaitingCalls {
public:
    /// Reads them when the last reading is long enough ago; only on the main thread.
    void Answer();

private:
    QDeadlineTimer m_next; ///< expired at first, so the run's first call reads them
};

} // namespace tessaly
