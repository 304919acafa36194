#include "tests/kit/desktop.h"

#include "tests/kit/folders.h"
#include "tests/kit/processes.h"

#include <gtest/gtest.h>

namespace tessaly::testkit {

FakeDesktopProgram::FakeDesktopProgram(const QString& name, int exitCode) : m_oldPath(qgetenv("PATH"))
{
    const QString program = HomePath("fake-bin/" + name);
    m_record = program + ".arguments";
    WriteFile(program, "#!/bin/sh\n"
                       "printf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.arguments\"\n"
                       "exit " +
                           QByteArray::number(exitCode) + '\n');
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(HomePath("fake-bin")) + ':' + m_oldPath);
}

FakeDesktopProgram::~FakeDesktopProgram()
{
    qputenv("PATH", m_oldPath);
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
