#pragma once

#include <QByteArray>
#include <QStringList>

namespace tessaly::testkit {

/// Stands in for a program of the desktop, such as xdg-open or xdg-email, while it lives.
class FakeDesktopProgram {
public:
    explicit FakeDesktopProgram(const QString& name, int exitCode = 0);
    ~FakeDesktopProgram();

    /// Waits until the program has been run once more.
    QStringList TakeArguments() const;

private:
    QString m_record;
    QByteArray m_oldPath;
};

} // namespace tessaly::testkit
