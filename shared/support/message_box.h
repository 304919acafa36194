#pragma once

#include "shared/support/messages.h"

#include <QMessageBox>

namespace tessaly {

/// The window that a new dialog belongs over: the top modal dialog, else the active or first visible window.
QWidget* DialogOwner();

struct Question {
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    QMessageBox::StandardButton defaultButton = QMessageBox::Yes;
    QMessageBox::Icon icon = QMessageBox::Question;
    QString caption; ///< the program's name when empty
};

/// Whether a box may wait for the user now: on the main thread of a program with windows, and not while
/// another program waits for this one's answer.
bool MayAskUser();

/// Boxes that appear at once. Their text is never read as markup.
void ShowMessageBox(const QString& text, Severity severity = Severity::Warning);
QMessageBox::StandardButton Ask(const Question& question);

} // namespace tessaly
