#pragma once

#include "resources/string_table.h"

#include <QString>

#include <functional>

class QWidget;

namespace tessaly {

struct ProgramIdentity {
    StringId name;
    QString programWord; ///< names the profile: "Album"
    QString icon;        ///< for Icon(); the icon of every window
};

/// The frame of every program's main(): starts Qt and the shared services, calls `run`, shows what messages
/// are left and answers the exit code. `run` makes the windows and calls QApplication::exec(). An exception
/// that leaves it, or any event handler, becomes a message.
int RunProgram(int argc, char** argv, const ProgramIdentity& identity, const std::function<int()>& run);

/// Shows a main window, restored if it was minimised, in front of the others and active.
void BringWindowToFront(QWidget& window);

} // namespace tessaly
