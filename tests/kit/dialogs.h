#pragma once

// Answering modal dialogs. A test states its answers, in order, before the call that opens them. A dialog
// that nobody expects fails the test and is closed; so does an answer whose dialog never came.

#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>

#include <functional>

namespace tessaly::testkit {

/// The next modal dialog goes to `answer`, which must close it. An answer may open further dialogs, after
/// stating their answers.
void ExpectDialog(std::function<void(QDialog&)> answer);

/// The next modal dialog is a message box with exactly this text; `button` is pressed.
void ExpectMessageBox(const QString& text, QMessageBox::StandardButton button = QMessageBox::Ok);

/// Stop is pressed as soon as the next progress dialog is created.
void StopNextProgressDialog();

/// The named widget of a form.
template <typename Widget>
Widget& Child(const QWidget& parent, const char* name)
{
    auto* child = parent.findChild<Widget*>(name);
    if (!child)
        qFatal("no widget named %s", name);
    return *child;
}

/// Clicks a button of the dialog's button box.
void Press(QDialog& dialog, QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok);

/// The text of the queued messages, which are taken off the queue; empty when there are none.
QString TakeMessages();

/// Called by the test program around each test.
void StartAnsweringDialogs();
void StopAnsweringDialogs();

} // namespace tessaly::testkit
