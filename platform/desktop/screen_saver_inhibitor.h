#pragma once

#include <QString>

#include <memory>

class QDBusPendingCall;

namespace tessaly {

/// Keeps the desktop's screen saver from starting while it lives. It never waits for the desktop, and does
/// nothing where there is none.
class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor(const QString& program, const QString& reason);
    ~ScreenSaverInhibitor();

private:
    std::unique_ptr<QDBusPendingCall> m_request;
};

} // namespace tessaly
