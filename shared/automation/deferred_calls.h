#pragma once

#include <QTimer>

#include <deque>
#include <functional>

namespace tessaly {

/// Calls from other programs arrive whenever events are dispatched, also from the middle of a command that
/// holds on to parts of the document. Work handed to this queue waits, in order, until that command is over.
/// It is also the one answer to "may a call be carried out now, or must it be refused as busy".
class DeferredCalls {
public:
    /// `isBusy` names the program's own reasons to hold calls back, such as long work in progress, beside
    /// the commands, dialogs and menus that every program has.
    explicit DeferredCalls(std::function<bool()> isBusy = {});

    /// No command, dialog, menu or long work is in progress, and nothing waits: a call may be carried out on
    /// the spot. The box of queued messages holds back no call that is being answered, unless a dialog is
    /// under it: such a call asks nobody anything. Work that waits, which may open windows, waits for it.
    bool CanRunNow() const;

    /// Runs `work` from the event loop. An exception that leaves it becomes a message.
    void Post(std::function<void()> work);

    void RunOrPost(std::function<void()> work);

private:
    bool IsMidCommand() const;
    void RunWaiting();

    std::function<bool()> m_isBusy;
    std::deque<std::function<void()>> m_waiting;
    QTimer m_timer;
};

} // namespace tessaly
