#pragma once

#include <QTimer>

#include <deque>
#include <functional>

namespace tessaly {

/// Calls from other programs arrive whenever events are dispatched, also from the middle of a command that
/// holds on to parts of the document. Work handed to this queue waits, in order, until that command is over.
class DeferredCalls {
public:
    DeferredCalls();

    /// No command, dialog or menu is in progress, and nothing waits: a call may be carried out on the spot.
    bool CanRunNow() const;

    /// Runs `work` from the event loop. An exception that leaves it becomes a message.
    void Post(std::function<void()> work);

    void RunOrPost(std::function<void()> work);

private:
    void RunWaiting();

    std::deque<std::function<void()>> m_waiting;
    QTimer m_timer;
};

} // namespace tessaly
