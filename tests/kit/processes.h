#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <functional>

namespace tessaly::testkit {

/// Long enough for a loaded machine under the sanitizers; only a failing test waits this long.
inline constexpr std::chrono::seconds kPatience{60};

/// Dispatches events until the condition holds; false when patience runs out.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// Runs a program to its end and answers what it printed. Its failure fails the test.
QByteArray Run(const QString& program, const QStringList& arguments, const QByteArray& input = {});

/// A running program that ends with this object, or with the test program should that crash.
class ChildProcess : public QProcess {
public:
    explicit ChildProcess(const QString& program, const QStringList& arguments = {},
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~ChildProcess() override;

    /// Waits for the next line of its output.
    QString ReadLine();
};

/// Starts the program with the usual signals and an error channel that is a pipe whose reader has gone, so
/// that a write to it breaks the pipe.
void StartWithBrokenErrorChannel(QProcess& process, const QString& program,
                                 const QStringList& arguments = {});

/// `command` (the program first) as it would run where `folder` is read-only to it, which a mode can't make
/// for root: in a view of the file system of its own. Empty where this system makes no such view.
QStringList InReadOnlyFolder(const QString& folder, const QStringList& command);

/// Another program, the sqlite3 shell, that holds a database's exclusive lock until Release or its end.
class LockHolder {
public:
    explicit LockHolder(const QString& path);
    void Release();

private:
    void Tell(const QByteArray& statement);

    ChildProcess m_shell;
};

/// The file that a replacement of `target` made in another process, which was then killed: what the next
/// replacement of the same target is to remove.
QString LeaveAbandonedFile(const QString& target);

/// Starts a session bus for this test program and its children, once. Call it before the first use of D-Bus.
void UseSessionBus();

/// An X server with a window manager, on which the programs started while it lives show their windows.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();

private:
    ChildProcess m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
};

} // namespace tessaly::testkit
