#include "shared/support/background_work.h"

#include "platform/base/nested_dispatch.h"
#include "shared/support/messages.h"
#include "shared/support/wait_cursor.h"

#include <QApplication>
#include <QEventLoop>
#include <QThreadPool>

namespace tessaly {

bool RunInBackground(const std::function<bool()>& work)
{
    const WaitCursor busy;
    const NestedDispatch waiting;
    bool succeeded = false;
    MessageRecords messages;
    QEventLoop loop;
    QThreadPool pool;
    pool.start([&] {
        MessageCapture capture;
        try {
            succeeded = work();
        } catch (const std::exception& exception) {
            ReportException(exception);
        }
        messages = capture.Take();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QApplication::activeModalWidget() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    pool.waitForDone(); // the loop also ends when the program is told to quit
    PostMessageRecords(std::move(messages));
    return succeeded;
}

} // namespace tessaly
