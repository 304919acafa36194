#pragma once

#include <QTimer>

namespace tessaly::stress {

/// Stands in for a user who presses Enter on every box and dialog but the progress dialogs, and writes what
/// each said to the standard error. The work is killed at a random moment anyway, so nothing waits on one.
class DialogAnswerer {
public:
    DialogAnswerer();

private:
    QTimer m_timer;
};

} // namespace tessaly::stress
