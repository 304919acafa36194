#include "tests/kit/desktop.h"

#include "tests/kit/folders.h"
#include "tests/kit/processes.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tessaly::testkit {

ProgramOnPath::ProgramOnPath(const QString& name, const QByteArray& script)
    : m_path(HomePath("fake-bin/" + name)), m_oldPath(qgetenv("PATH"))
{
    WriteFile(m_path, script);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(HomePath("fake-bin")) + ':' + m_oldPath);
}

ProgramOnPath::~ProgramOnPath()
{
    qputenv("PATH", m_oldPath);
}

FakeDesktopProgram::FakeDesktopProgram(const QString& name, int exitCode)
    : m_program(name, "#!/bin/sh\n"
                      "printf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n"
                      "exit " +
                          QByteArray::number(exitCode) + '\n'),
      m_record(m_program.Path() + ".arguments")
{
}

QStringList FakeDesktopProgram::TakeArguments() const
{
    EXPECT_TRUE(WaitUntil([this] { return QFile::exists(m_record); }));
    QStringList arguments = QString::fromUtf8(QByteArrayView(ReadFile(m_record))).split(QChar());
    arguments.removeLast();
    QFile::remove(m_record);
    return arguments;
}

} // namespace tessaly::testkit
