#pragma once

// Starting the program that the desktop opens a file with, for callers who need to know when it ends.

#include <QStringList>

#include <optional>

namespace tessaly::desktop {

/// The program and its arguments, from the desktop entry for the file's type; empty when there is none.
/// Waits for the desktop's answer.
QStringList OpenerCommand(const QString& path);

/// Answers the id of the process, which goes on by itself. No shell sees the words.
std::optional<qint64> StartCommand(const QStringList& command);

bool IsProcessRunning(qint64 processId);

} // namespace tessaly::desktop
