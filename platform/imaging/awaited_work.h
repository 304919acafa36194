#pragma once

#include <QtGlobal>

namespace tessaly::imaging {

/// While it lives, this thread works on the one picture that the user is waiting for, so its rows are shared
/// with the idle threads of the pool just as the main thread's are.
class AwaitedWork {
public:
    AwaitedWork() { ++s_depth; }
    ~AwaitedWork() { --s_depth; }
    Q_DISABLE_COPY_MOVE(AwaitedWork)

    static bool IsOnThisThread() { return s_depth > 0; }

private:
    static inline thread_local int s_depth = 0;
};

} // namespace tessaly::imaging
