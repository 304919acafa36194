#pragma once

#include <QtGlobal>

namespace tessaly {

/// Marks a stretch in which events are dispatched from the middle of a command: a progress dialog's pump,
/// a message box, the wait for another program. The mark is seen by every module of the process.
class NestedDispatch {
public:
    NestedDispatch();
    ~NestedDispatch();
    Q_DISABLE_COPY_MOVE(NestedDispatch)

    static bool IsActive();
    /// How many such stretches are open, one inside the other.
    static int Depth();
};

} // namespace tessaly
