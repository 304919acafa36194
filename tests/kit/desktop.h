#pragma once

#include <QByteArray>
#include <QStringList>

namespace tessaly::testkit {

/// A program of the test's own, a shell script, that the programs started while it lives find before any
/// installed one of that name.
class ProgramOnPath {
public:
    ProgramOnPath(const QString& name, const QByteArray& script);
    ~ProgramOnPath();
    ProgramOnPath(const ProgramOnPath&) = delete;
    ProgramOnPath& operator=(const ProgramOnPath&) = delete;

    /// The script's file; it keeps its records beside itself, as "$0.<record>".
    const QString& Path() const { return m_path; }

private:
    QString m_path;
    QByteArray m_oldPath;
};

/// Stands in for a program of the desktop, such as xdg-open or xdg-email, while it lives.
class FakeDesktopProgram {
public:
    explicit FakeDesktopProgram(const QString& name, int exitCode = 0);

    /// Waits until the program has been run once more.
    QStringList TakeArguments() const;

private:
    ProgramOnPath m_program;
    QString m_record;
};

} // namespace tessaly::testkit
