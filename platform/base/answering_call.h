#pragma once

#include "platform/base/result.h"

#include <QtGlobal>

namespace tessaly {

/// Marks the stretch in which the main thread answers another program's call. That program waits for the
/// answer, so nothing in the stretch may wait for the user: work that needs them gives up, and a call whose
/// work gave up so is refused as busy. The mark is seen by every module of the process.
class AnsweringCall {
public:
    AnsweringCall();
    ~AnsweringCall();
    Q_DISABLE_COPY_MOVE(AnsweringCall)

    /// True on the main thread while a call is answered.
    static bool IsActive();

    /// The call's work can't go on now, because of something that passes by itself (a lock).
    static void RefuseAsBusy();

    /// The work of the call being answered was refused so far.
    static bool IsRefused();

    /// What the call answers when its work answered `result`: a failure is busy once the work was refused.
    static Result Answer(Result result);

private:
    bool m_outerRefused;
};

/// The album, or the library, can't do the work now: it is doing long work, or another program holds its
/// database for a moment. The caller may try again.
inline constexpr Result E_ALBUM_BUSY = MakeResult(0x800400AA);

} // namespace tessaly
