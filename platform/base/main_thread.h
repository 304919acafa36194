#pragma once

#include <QCoreApplication>
#include <QThread>

namespace tessaly {

inline bool IsMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && application->thread() == QThread::currentThread();
}

} // namespace tessaly
