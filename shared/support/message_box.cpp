#include "shared/support/message_box.h"

#include "platform/base/answering_call.h"
#include "platform/base/nested_dispatch.h"

#include <QApplication>
#include <QThread>

namespace tessaly {
namespace {

QMessageBox::Icon IconOf(Severity severity)
{
    switch (severity) {
    case Severity::Information:
        return QMessageBox::Information;
    case Severity::Warning:
        return QMessageBox::Warning;
    case Severity::Error:
        return QMessageBox::Critical;
    case Severity::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget* DialogOwner()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A progress dialog that has not appeared yet can't carry another window.
    while (modal && modal->testAttribute(Qt::WA_DontShowOnScreen))
        modal = modal->parentWidget();
    if (modal)
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

void ShowMessageBox(const QString& text, Severity severity)
{
    Ask({.text = text,
         .buttons = QMessageBox::Ok,
         .defaultButton = QMessageBox::Ok,
         .icon = IconOf(severity)});
}

bool MayAskUser()
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && application->thread() == QThread::currentThread() && !AnsweringCall::IsActive();
}

QMessageBox::StandardButton Ask(const Question& question)
{
    const QString caption = question.caption.isEmpty() ? QApplication::applicationName() : question.caption;
    QMessageBox box(question.icon, caption, question.text, question.buttons, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question.defaultButton);
    const NestedDispatch holdBackQueuedMessages;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // the asker may be showing the busy cursor
    const int answer = box.exec();
    QGuiApplication::restoreOverrideCursor();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace tessaly
